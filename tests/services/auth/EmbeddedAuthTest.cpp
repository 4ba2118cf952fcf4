/*
 * Runs an embedded sign-in service against a store in a temporary folder and checks the users, the
 * error codes and what ends up in store, outbox and log. The fixture holds store and service
 * together, and Open() rebuilds both over the same folder, which acts as a restart of the app.
 * Time is a counter that tests raise by hand, so code expiry and the recent sign-in rule need no
 * waiting. The fixture passes no executor; the last test does, and shows that the work then waits
 * for it.
 */
#include "services/auth/EmbeddedAuth.h"

#include <sodium.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "common/LogSink.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace services;

namespace {

// Members are destroyed in reverse order: the service goes before the store, and the store before
// the folder that holds its files.
class EmbeddedAuthTest : public testing::Test {
protected:
    EmbeddedAuthTest() { Open(); }

    // The service goes first because it was given a share of the store; dropping only the
    // fixture's pointer could leave the old store open while the new one opens the same folder.
    void Open() {
        auth.reset();
        store.reset();
        store = std::make_shared<Store>(folder.Path());
        EmbeddedAuth::Options options;
        options.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN; // the hash is the same kind, only cheaper
        options.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
        // Read through this at call time, so raising nowMs in a test moves the service's clock at
        // once without another Open().
        options.clockMs = [this] { return nowMs; };
        // Plays the platform's check: "valid:player-7" yields the player id "player-7", while
        // "forged" lacks the prefix at position 0 and yields nothing, which the service reports as
        // InvalidCredential.
        options.verifyGamesCode = [](const std::string& code) -> std::optional<std::string> {
            if (code.rfind("valid:", 0) == 0) return code.substr(6);
            return std::nullopt;
        };
        auth = std::make_unique<EmbeddedAuth>(store, options);
    }

    template <class T>
    static int Code(const engine::Task<T>& t) {
        return t.IsFaulted() ? t.Error().code : 0;
    }
    static int Code(AuthError e) { return static_cast<int>(e); }

    // The code in the last outbox message ("... is CODE").
    std::string LastCode() const {
        const auto messages = auth->Mail().Messages();
        if (messages.empty()) return "";
        const auto text = messages.back()["text"].get<std::string>();
        // A text ending in "is 123456" gives "123456". Without any blank, rfind returns npos, npos
        // + 1 wraps to 0 and the whole text comes back.
        return text.substr(text.rfind(' ') + 1);
    }

    // Joins the raw bytes of the files directly in the folder, whatever their names, so a search
    // also covers files the store keeps beside its main one. The outbox is left out because codes
    // are expected there.
    std::string StoreBytes() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename() == Outbox::FileName) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            all += bytes.str();
        }
        return all;
    }

    TempFolder folder;
    std::int64_t nowMs = 1'700'000'000'000;
    LogCapture log;
    std::shared_ptr<Store> store;
    std::unique_ptr<EmbeddedAuth> auth;
};

TEST_F(EmbeddedAuthTest, EmailAccountsSignInOnlyWithTheRightPasswordAndNothingIsStoredInClear) {
    auto created = auth->CreateUserWithEmail("Ann.Lee@Example.org", "correct horse");
    ASSERT_TRUE(created.IsCompleted()) << created.Error().message;
    const auto user = created.Result();
    EXPECT_FALSE(user.anonymous);
    EXPECT_EQ(user.providers, std::vector<std::string>{Auth::PasswordProvider});
    EXPECT_EQ(user.id.size(), 28u);
    EXPECT_EQ(auth->CurrentUser()->id, user.id);

    auth->SignOut();
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(Code(auth->SignIn(Credential::EmailPassword("ann.lee@example.org", "wrong horse"))),
              Code(AuthError::WrongPassword));
    EXPECT_EQ(Code(auth->SignIn(Credential::EmailPassword("bob@example.org", "correct horse"))),
              Code(AuthError::UserNotFound));
    auto signedIn = auth->SignIn(Credential::EmailPassword(" ann.lee@EXAMPLE.org ", "correct horse"));
    ASSERT_TRUE(signedIn.IsCompleted());
    EXPECT_EQ(signedIn.Result().id, user.id) << "addresses compare without case or surrounding blanks";
    EXPECT_EQ(Code(auth->CreateUserWithEmail("ann.lee@example.org", "another one")),
              Code(AuthError::EmailAlreadyInUse));

    // The refused creation just before leaves the earlier sign-in standing, and that is the
    // session the reopened service finds.
    Open();
    EXPECT_EQ(auth->CurrentUser()->id, user.id) << "the signed-in user is kept across runs";
    const auto bytes = StoreBytes();
    for (const char* secret : {"correct horse", "ann.lee@example.org", "Ann.Lee", "example.org"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " is in the store";
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos) << "the password is an Argon2id hash";
    EXPECT_TRUE(log.Lines().empty()) << "nothing about credentials is logged";
}

TEST_F(EmbeddedAuthTest, RefusesMalformedInput) {
    struct Case {
        engine::Task<AuthUser> task;
        AuthError expected;
    };
    // The calls run while the array is built, in the order listed and with nobody signed in. Had
    // one of the creations gone through, it would have signed its user in and the Link and Unlink
    // rows would no longer give NoSignedInUser. The weak password has five characters; "secret1"
    // with seven passes elsewhere.
    const Case cases[] = {
        {auth->CreateUserWithEmail("no-at-sign", "secret1"), AuthError::InvalidEmail},
        {auth->CreateUserWithEmail("a@b", "secret1"), AuthError::InvalidEmail},
        {auth->CreateUserWithEmail("a b@c.de", "secret1"), AuthError::InvalidEmail},
        {auth->CreateUserWithEmail("a@c.de", "12345"), AuthError::WeakPassword},
        {auth->SignIn(Credential::GamesPlatform("forged")), AuthError::InvalidCredential},
        {auth->SignIn(Credential::Phone("unknown-id", "123456")), AuthError::InvalidVerificationCode},
        {auth->Link(Credential::EmailPassword("a@c.de", "secret1")), AuthError::NoSignedInUser},
        {auth->Unlink(Auth::PhoneProvider), AuthError::NoSignedInUser},
    };
    for (const auto& c : cases) EXPECT_EQ(Code(c.task), Code(c.expected)) << c.task.Error().message;
    EXPECT_EQ(Code(auth->StartPhoneVerification("12345")), Code(AuthError::InvalidPhoneNumber));
    EXPECT_EQ(Code(auth->DeleteCurrentUser()), Code(AuthError::NoSignedInUser));
}

TEST_F(EmbeddedAuthTest, PhoneCodesGoToTheOutboxOnlyAndWorkOnceWithinLimits) {
    auto started = auth->StartPhoneVerification("+49 (151) 234-5678");
    ASSERT_TRUE(started.IsCompleted()) << started.Error().message;
    const auto messages = auth->Mail().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["to"], "+491512345678");
    EXPECT_EQ(messages[0]["channel"], "sms");
    const std::string code = LastCode();
    ASSERT_TRUE(std::regex_match(code, std::regex("[0-9]{6}")));
    EXPECT_EQ(StoreBytes().find(code), std::string::npos);
    EXPECT_FALSE(log.Mentions(code));

    // Six digits like a real code, and sure to differ from it: if the code happens to be 000000,
    // 111111 is tried instead.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    // One wrong try does not use up the verification; the right code still works on the next line.
    // It is the success that spends it.
    EXPECT_EQ(Code(auth->SignIn(Credential::Phone(started.Result(), wrong))), Code(AuthError::InvalidVerificationCode));
    auto signedIn = auth->SignIn(Credential::Phone(started.Result(), code));
    ASSERT_TRUE(signedIn.IsCompleted()) << signedIn.Error().message;
    EXPECT_EQ(signedIn.Result().providers, std::vector<std::string>{Auth::PhoneProvider});
    EXPECT_EQ(Code(auth->SignIn(Credential::Phone(started.Result(), code))), Code(AuthError::InvalidVerificationCode))
        << "one use";

    auth->SignOut();
    auto again = auth->StartPhoneVerification("+491512345678");
    auto same = auth->SignIn(Credential::Phone(again.Result(), LastCode()));
    EXPECT_EQ(same.Result().id, signedIn.Result().id) << "the same number signs in the same user";

    auto limited = auth->StartPhoneVerification("+491512345678");
    // The seven-character text can't match a six-digit code, so these are five sure failures; the
    // sixth try is refused although its code is right.
    for (int i = 0; i < 5; ++i) auth->SignIn(Credential::Phone(limited.Result(), "999999x"));
    EXPECT_EQ(Code(auth->SignIn(Credential::Phone(limited.Result(), LastCode()))), Code(AuthError::TooManyAttempts));

    auto late = auth->StartPhoneVerification("+491512345678");
    // 11 minutes are 660,000 ms, past the life of a code; the correct code then gives CodeExpired
    // rather than InvalidVerificationCode.
    nowMs += 11 * 60 * 1000;
    EXPECT_EQ(Code(auth->SignIn(Credential::Phone(late.Result(), LastCode()))), Code(AuthError::CodeExpired));
}

TEST_F(EmbeddedAuthTest, LinkAndUnlinkIdentitiesOfAnAnonymousUser) {
    const auto other = auth->CreateUserWithEmail("taken@example.org", "secret1").Result();
    const auto anon = auth->SignInAnonymously().Result();
    EXPECT_TRUE(anon.anonymous);
    EXPECT_TRUE(anon.providers.empty());
    EXPECT_NE(anon.id, other.id);

    // The password is the right one for that address, yet Link refuses: it attaches free
    // identities and does not merge two accounts.
    EXPECT_EQ(Code(auth->Link(Credential::EmailPassword("taken@example.org", "secret1"))),
              Code(AuthError::EmailAlreadyInUse));
    auto linked = auth->Link(Credential::EmailPassword("mine@example.org", "secret2"));
    ASSERT_TRUE(linked.IsCompleted()) << linked.Error().message;
    EXPECT_EQ(linked.Result().id, anon.id) << "linking keeps the user id, so the cloud record stays";
    EXPECT_FALSE(linked.Result().anonymous);
    EXPECT_EQ(Code(auth->Link(Credential::EmailPassword("second@example.org", "secret2"))),
              Code(AuthError::ProviderAlreadyLinked));
    ASSERT_TRUE(auth->Link(Credential::GamesPlatform("valid:player-7")).IsCompleted());
    EXPECT_EQ(auth->CurrentUser()->providers, (std::vector<std::string>{Auth::PasswordProvider, Auth::GamesProvider}));

    auth->SignOut();
    auto byGames = auth->SignIn(Credential::GamesPlatform("valid:player-7"));
    EXPECT_EQ(byGames.Result().id, anon.id);
    EXPECT_EQ(Code(auth->Unlink(Auth::PhoneProvider)), Code(AuthError::NoSuchProvider));
    ASSERT_TRUE(auth->Unlink(Auth::PasswordProvider).IsCompleted());
    auto last = auth->Unlink(Auth::GamesProvider);
    ASSERT_TRUE(last.IsCompleted());
    EXPECT_TRUE(last.Result().anonymous) << "a user without identities is anonymous again";
    // UserNotFound rather than WrongPassword shows that unlinking dropped the address itself, not
    // just its password.
    EXPECT_EQ(Code(auth->SignIn(Credential::EmailPassword("mine@example.org", "secret2"))),
              Code(AuthError::UserNotFound));
}

TEST_F(EmbeddedAuthTest, PasswordResetByMailedCode) {
    auth->CreateUserWithEmail("ann@example.org", "old secret");
    EXPECT_EQ(Code(auth->SendPasswordResetEmail("nobody@example.org")), Code(AuthError::UserNotFound));
    ASSERT_TRUE(auth->SendPasswordResetEmail("ANN@example.org").IsCompleted());
    EXPECT_EQ(auth->Mail().Messages().back()["to"], "ann@example.org");
    const std::string code = LastCode();
    // Neither a wrong code nor a password that is too short uses up the mailed code: the next
    // call, with that code and a longer password, succeeds.
    EXPECT_EQ(Code(auth->ConfirmPasswordReset("not-the-code", "new secret")), Code(AuthError::InvalidVerificationCode));
    EXPECT_EQ(Code(auth->ConfirmPasswordReset(code, "short")), Code(AuthError::WeakPassword));
    ASSERT_TRUE(auth->ConfirmPasswordReset(code, "new secret").IsCompleted());
    EXPECT_EQ(Code(auth->ConfirmPasswordReset(code, "newer secret")), Code(AuthError::InvalidVerificationCode))
        << "one use";
    EXPECT_EQ(Code(auth->SignIn(Credential::EmailPassword("ann@example.org", "old secret"))),
              Code(AuthError::WrongPassword));
    EXPECT_TRUE(auth->SignIn(Credential::EmailPassword("ann@example.org", "new secret")).IsCompleted());
    EXPECT_FALSE(log.Mentions(code));
}

TEST_F(EmbeddedAuthTest, DeletionNeedsARecentSignInAndReauthenticationProvesTheSameUser) {
    const auto ann = auth->CreateUserWithEmail("ann@example.org", "secret1").Result();
    auth->SignOut();
    const auto bob = auth->CreateUserWithEmail("bob@example.org", "secret2").Result();
    // Six minutes, 360,000 ms, after the second account was created and signed in, which is too
    // long ago for a deletion.
    nowMs += 6 * 60 * 1000;
    EXPECT_EQ(Code(auth->DeleteCurrentUser()), Code(AuthError::RequiresRecentLogin));
    // These are valid credentials of another account: they are refused instead of switching the
    // user. The next call has the right address with the other account's password.
    EXPECT_EQ(Code(auth->Reauthenticate(Credential::EmailPassword("ann@example.org", "secret1"))),
              Code(AuthError::UserMismatch));
    EXPECT_EQ(Code(auth->Reauthenticate(Credential::EmailPassword("bob@example.org", "secret1"))),
              Code(AuthError::WrongPassword));
    // Renews the sign-in time: the clock has not moved, yet the deletion refused above now goes
    // through.
    ASSERT_TRUE(auth->Reauthenticate(Credential::EmailPassword("bob@example.org", "secret2")).IsCompleted());
    ASSERT_TRUE(auth->DeleteCurrentUser().IsCompleted());
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(Code(auth->SignIn(Credential::EmailPassword("bob@example.org", "secret2"))),
              Code(AuthError::UserNotFound));
    EXPECT_EQ(auth->SignIn(Credential::EmailPassword("ann@example.org", "secret1")).Result().id, ann.id);
    EXPECT_NE(ann.id, bob.id);
}

TEST(EmbeddedAuthWorkers, SlowWorkRunsOnTheGivenExecutor) {
    TempFolder folder;
    // Declared before the service so that it outlives it. It holds the password work until
    // RunAll(), which is why the task is still pending right after the call.
    engine::ManualExecutor workers;
    EmbeddedAuth::Options options;
    options.passwordOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    options.passwordMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    options.executor = &workers;
    EmbeddedAuth auth(std::make_shared<Store>(folder.Path()), options);
    auto created = auth.CreateUserWithEmail("ann@example.org", "secret1");
    EXPECT_FALSE(created.IsDone());
    workers.RunAll();
    EXPECT_TRUE(created.IsCompleted());
}

} // namespace
