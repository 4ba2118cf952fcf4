/*
 * Turns credentials into identities and keeps users, identities and one-time codes in tables of
 * the shared store. An identity is a provider name plus a keyed hash, and that pair is how a
 * returning user is found. Operations that return a task go through one runner, which maps thrown
 * failures to the task's error code. Who is signed in is a single store entry, "auth.current",
 * written when a user is created or proves an identity and removed on sign-out or deletion. New
 * passwords are hashed before the store's mutex is taken, while checks and the writes that depend
 * on them share one lock.
 */
#include "services/auth/EmbeddedAuth.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "common/DeviceClock.h"

namespace services {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Carries an AuthError up through nested calls to Run. Any other standard exception arrives there
// as Storage, so a refusal that callers must tell apart has to be thrown as this type.
class AuthFailure : public std::runtime_error {
public:
    AuthFailure(AuthError code, const std::string& message) : std::runtime_error(message), code(code) {}
    AuthError code;
};

// Being noreturn, it lets a function such as Resolve end in a failure without a return value.
[[noreturn]] void Fail(AuthError code, const std::string& message) { throw AuthFailure(code, message); }

std::string Hex(const unsigned char* data, std::size_t size) {
    // The extra byte holds the terminating zero that sodium_bin2hex writes and pop_back removes:
    // 32 input bytes need a buffer of 65 and give 64 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

// Random text over an alphabet, unbiased (randombytes_uniform).
std::string RandomText(std::size_t length, std::string_view alphabet) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return text;
}

// 62 characters carry almost 6 bits each, so a user id of 28 has about 166 bits and a reset code
// of 12 about 71. No newline is among them, which keeps the joined input of CodeHash unambiguous.
constexpr std::string_view IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The casts to unsigned char matter: isspace has undefined behaviour for negative values, which
// bytes above 127 can be. Text of blanks alone comes back empty.
std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string NormaliseEmail(const std::string& email) {
    std::string e = Trim(email);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto at = e.find('@');
    const bool ok =
        e.size() <= 254 && at != std::string::npos && at > 0 && e.find('@', at + 1) == std::string::npos &&
        e.find('.', at + 2) != std::string::npos && e.back() != '.' &&
        std::none_of(e.begin(), e.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
    if (!ok) Fail(AuthError::InvalidEmail, "The e-mail address is not valid");
    return e;
}

// Applied where a password is set, not where one is checked, so changing these limits does not
// lock out accounts that already exist. Lengths are counted in bytes.
void CheckPassword(const std::string& password) {
    if (password.size() < 6) Fail(AuthError::WeakPassword, "The password must have at least 6 characters");
    if (password.size() > 1024) Fail(AuthError::WeakPassword, "The password is too long");
}

// Drops common separators so that one number gives one subject: "+1 (202) 555-0100" becomes
// "+12025550100". A number without the plus is refused, as its country would be unknown.
std::string NormalisePhone(const std::string& phone) {
    std::string digits;
    for (char c : Trim(phone)) {
        if (c == ' ' || c == '-' || c == '(' || c == ')') continue;
        digits += c;
    }
    // The size includes the plus, hence 8 to 16 for 7 to 15 digits. It is tested first because
    // digits[0] and begin() + 1 need a non-empty string.
    const bool ok = digits.size() >= 8 && digits.size() <= 16 && digits[0] == '+' &&
                    std::all_of(digits.begin() + 1, digits.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!ok)
        Fail(AuthError::InvalidPhoneNumber, "The phone number must be in international form (+ and 7 to 15 digits)");
    return digits;
}

} // namespace

EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Store> store) : EmbeddedAuth(std::move(store), Options{}) {}

// The store must not be null. The outbox takes its folder from store_, which works because store_
// is declared before outbox_ and members are initialised in that order.
EmbeddedAuth::EmbeddedAuth(std::shared_ptr<Store> store, Options options)
    : store_(std::move(store)), options_(std::move(options)), outbox_(store_->Folder()) {
    // Has to come before the random and hashing calls below. A result of 1 means the library was
    // already initialised, so only a negative one is a failure.
    if (sodium_init() < 0) throw std::runtime_error("The crypto library cannot start");
    if (options_.passwordOpsLimit == 0) options_.passwordOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (options_.passwordMemLimit == 0) options_.passwordMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // Held to the end of the constructor, so looking for the key and creating it is one step for
    // everybody who uses this store's mutex.
    Lock lock(store_->Mutex());
    store_->Execute("CREATE TABLE IF NOT EXISTS auth_users (id TEXT PRIMARY KEY, anonymous INTEGER NOT NULL, "
                    "created_ms INTEGER NOT NULL, last_auth_ms INTEGER NOT NULL)");
    // The primary key gives an identity to one user at most, and the unique pair gives a user one
    // identity per provider. The secret is null for phone and games identities. DeleteCurrentUser
    // relies on the cascade to remove these rows.
    store_->Execute("CREATE TABLE IF NOT EXISTS auth_identities (user_id TEXT NOT NULL REFERENCES auth_users(id) "
                    "ON DELETE CASCADE, provider TEXT NOT NULL, subject TEXT NOT NULL, secret TEXT, "
                    "PRIMARY KEY (provider, subject), UNIQUE (user_id, provider))");
    // A phone code's id is the random verification id handed to the caller; a reset code's id is
    // the hash of the code itself. The subject is that of the identity the code stands for.
    store_->Execute("CREATE TABLE IF NOT EXISTS auth_codes (id TEXT PRIMARY KEY, purpose TEXT NOT NULL, "
                    "subject TEXT NOT NULL, code_hash TEXT NOT NULL, expires_ms INTEGER NOT NULL, "
                    "attempts INTEGER NOT NULL)");
    // Stored subjects and code hashes depend on this key. A damaged key is an error rather than a
    // reason to make a new one, since under another key no existing identity would be found.
    if (auto hex = store_->GetMeta("auth.key")) {
        key_.resize(crypto_generichash_KEYBYTES);
        std::size_t size = 0;
        if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key_.data()), key_.size(), hex->data(), hex->size(),
                           nullptr, &size, nullptr) != 0 ||
            size != key_.size())
            throw StoreError("The sign-in key of the store is damaged");
    } else {
        key_.resize(crypto_generichash_KEYBYTES);
        randombytes_buf(key_.data(), key_.size());
        store_->SetMeta("auth.key", Hex(reinterpret_cast<const unsigned char*>(key_.data()), key_.size()));
    }
}

// Runs the work on the executor, or at once on the calling thread, in which case the task is
// already settled when it is returned. The jobs capture this, so the object has to outlive those
// it has posted.
template <class T, class F>
engine::Task<T> EmbeddedAuth::Run(F work) {
    auto source = std::make_shared<engine::TaskSource<T>>();
    auto task = source->GetTask();
    auto job = [source, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                source->SetResult();
            } else {
                source->SetResult(work());
            }
        } catch (const AuthFailure& e) {
            // This handler must stay ahead of the one for std::exception, from which AuthFailure
            // derives; the other way round, its code would be lost.
            source->SetError(e.what(), static_cast<int>(e.code));
        } catch (const std::exception& e) {
            source->SetError(std::string("The sign-in store failed: ") + e.what(),
                             static_cast<int>(AuthError::Storage));
        }
    };
    if (options_.executor) options_.executor->Post(std::move(job));
    else job();
    return task;
}

// Expiry and recent-login checks both read this clock, so a replaced clockMs moves them together.
// Its values are stored and compared in later runs.
std::int64_t EmbeddedAuth::Now() const {
    return options_.clockMs ? options_.clockMs() : common::DeviceClock::NowUnixMilliseconds();
}

// The same input gives the same 64 hex characters, which is what allows lookup by equality. The
// provider is part of the input, so equal texts under two providers give different subjects.
std::string EmbeddedAuth::Subject(std::string_view provider, std::string_view normalised) const {
    const std::string input = std::string(provider) + '\n' + std::string(normalised);
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                       reinterpret_cast<const unsigned char*>(key_.data()), key_.size());
    return Hex(out, sizeof out);
}

std::string EmbeddedAuth::CodeHash(std::string_view id, std::string_view code) const {
    // "code" takes the provider's place, which keeps code hashes apart from identity subjects
    // under the same key. The newline separates id and code, so "ab" with "c" differs from "a"
    // with "bc".
    return Subject("code", std::string(id) + '\n' + std::string(code));
}

// Each call draws a new salt, so hashing one password twice gives different strings; compare with
// crypto_pwhash_str_verify, never by equality. It is slow and takes much memory by design, so call
// it before locking the store.
std::string EmbeddedAuth::HashPassword(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), options_.passwordOpsLimit,
                          options_.passwordMemLimit) != 0)
        throw std::runtime_error("out of memory while hashing");
    return out;
}

// An empty outer optional means no such identity; an empty inner one means an identity without a
// password.
std::optional<std::pair<std::string, std::optional<std::string>>> EmbeddedAuth::FindIdentity(
    const std::string& provider, const std::string& subject) const {
    // The mutex is recursive, so callers that already hold it, such as SignIn and Link, can call
    // in here. With a plain mutex they would deadlock.
    Lock lock(store_->Mutex());
    Store::Statement s(*store_, "SELECT user_id, secret FROM auth_identities WHERE provider = ?1 AND subject = ?2");
    s.Bind(1, provider).Bind(2, subject);
    if (!s.Step()) return std::nullopt;
    return std::make_pair(s.Text(0), s.IsNull(1) ? std::nullopt : std::optional<std::string>(s.Text(1)));
}

// Spends a code and returns the subject stored when it was sent, so the phone number is not needed
// again. The lock spans reading, checking and deleting, so two calls cannot both spend one code.
std::string EmbeddedAuth::ConsumeCode(const std::string& id, const std::string& code) {
    Lock lock(store_->Mutex());
    std::string subject, expected;
    std::int64_t expires = 0, attempts = 0;
    {
        Store::Statement s(*store_, "SELECT subject, code_hash, expires_ms, attempts FROM auth_codes WHERE id = ?1");
        s.Bind(1, id);
        if (!s.Step()) Fail(AuthError::InvalidVerificationCode, "The verification code is not valid");
        subject = s.Text(0);
        expected = s.Text(1);
        expires = s.Int(2);
        attempts = s.Int(3);
    }
    auto drop = [&] { Store::Statement(*store_, "DELETE FROM auth_codes WHERE id = ?1").Bind(1, id).Run(); };
    // The last millisecond still counts: with the default lifetime of 600000, a code made at 1000
    // is accepted at 601000 and dropped at 601001.
    if (Now() > expires) {
        drop();
        Fail(AuthError::CodeExpired, "The verification code has expired");
    }
    // With a limit of 5, five wrong codes raise the count from 0 to 5. The sixth try ends here
    // whatever its code, and a seventh finds no row and is told the code is not valid.
    if (attempts >= options_.codeAttempts) {
        drop();
        Fail(AuthError::TooManyAttempts, "Too many wrong codes; ask for a new one");
    }
    const std::string given = CodeHash(id, Trim(code));
    // sodium_memcmp compares in constant time but needs equal lengths, hence the size test before
    // it.
    if (given.size() != expected.size() || sodium_memcmp(given.data(), expected.data(), given.size()) != 0) {
        // The count has to survive the exception that follows. Do not call this inside a
        // transaction, where a rollback would undo the increment.
        Store::Statement(*store_, "UPDATE auth_codes SET attempts = attempts + 1 WHERE id = ?1").Bind(1, id).Run();
        Fail(AuthError::InvalidVerificationCode, "The verification code is not valid");
    }
    drop(); // one use
    return subject;
}

// The identity a credential proves. For an e-mail credential of a new identity the password is
// hashed here; for an existing one the caller checks it.
EmbeddedAuth::Identity EmbeddedAuth::Resolve(const Credential& credential, bool forNewIdentity) {
    // Call this before locking the store, so that hashing a new password or asking the games
    // platform does not hold up others. A phone code is spent here, ahead of the caller's own
    // checks.
    switch (credential.kind) {
    case Credential::Kind::EmailPassword: {
        const auto email = NormaliseEmail(credential.email);
        if (forNewIdentity) CheckPassword(credential.password);
        return Identity{PasswordProvider, Subject(PasswordProvider, email),
                        forNewIdentity ? std::optional<std::string>(HashPassword(credential.password)) : std::nullopt};
    }
    case Credential::Kind::Phone:
        return Identity{PhoneProvider, ConsumeCode(credential.verificationId, credential.code), std::nullopt};
    case Credential::Kind::GamesPlatform: {
        std::optional<std::string> account;
        if (options_.verifyGamesCode && !credential.code.empty()) account = options_.verifyGamesCode(credential.code);
        // A missing verifier, an empty code and a refused code all end here. An empty account name
        // is refused too, because all such users would share one subject.
        if (!account || account->empty())
            Fail(AuthError::InvalidCredential, "The games platform did not accept the sign-in");
        return Identity{GamesProvider, Subject(GamesProvider, *account), std::nullopt};
    }
    }
    Fail(AuthError::InvalidCredential, "Unknown kind of credential");
}

// User row, identity and "auth.current" are committed together, so the entry does not name a user
// whose creation failed. The new user replaces whoever was signed in.
std::string EmbeddedAuth::CreateUser(bool anonymous, const std::optional<Identity>& identity) {
    Lock lock(store_->Mutex());
    const std::string id = RandomText(28, IdAlphabet);
    Store::Transaction tx(*store_);
    // ?3 fills both times, so creating an account counts as a recent sign-in.
    Store::Statement(*store_,
                     "INSERT INTO auth_users (id, anonymous, created_ms, last_auth_ms) VALUES (?1, ?2, ?3, ?3)")
        .Bind(1, id)
        .Bind(2, std::int64_t{anonymous ? 1 : 0})
        .Bind(3, Now())
        .Run();
    if (identity) {
        Store::Statement s(*store_,
                           "INSERT INTO auth_identities (user_id, provider, subject, secret) VALUES (?1, ?2, ?3, ?4)");
        s.Bind(1, id).Bind(2, identity->provider).Bind(3, identity->subject);
        if (identity->secret) s.Bind(4, *identity->secret);
        else s.BindNull(4);
        s.Run();
    }
    store_->SetMeta("auth.current", id);
    tx.Commit();
    return id;
}

// Reads the user afresh, so callers load after their writes to return the new state. Providers
// come in the order they were linked.
AuthUser EmbeddedAuth::LoadUser(const std::string& id) const {
    Lock lock(store_->Mutex());
    Store::Statement s(*store_, "SELECT anonymous FROM auth_users WHERE id = ?1");
    s.Bind(1, id);
    if (!s.Step()) Fail(AuthError::UserNotFound, "There is no such user");
    AuthUser user{id, s.Int(0) != 0, {}};
    Store::Statement p(*store_, "SELECT provider FROM auth_identities WHERE user_id = ?1 ORDER BY rowid");
    p.Bind(1, id);
    while (p.Step()) user.providers.push_back(p.Text(0));
    return user;
}

// Gives the id alone, without checking that the user still exists; LoadUser does that.
std::string EmbeddedAuth::RequireCurrent() const {
    auto id = store_->GetMeta("auth.current");
    if (!id) Fail(AuthError::NoSignedInUser, "No user is signed in");
    return *id;
}

// Records that the user has just proved an identity, which restarts the period in which deletion
// is allowed, and makes that user current. Link goes through here too, so linking counts as a
// recent sign-in.
void EmbeddedAuth::Touch(const std::string& id) {
    Store::Statement(*store_, "UPDATE auth_users SET last_auth_ms = ?2 WHERE id = ?1").Bind(1, id).Bind(2, Now()).Run();
    store_->SetMeta("auth.current", id);
}

// Store errors and an id without a user row both read as signed out, so callers need not expect an
// exception.
std::optional<AuthUser> EmbeddedAuth::CurrentUser() const {
    try {
        auto id = store_->GetMeta("auth.current");
        if (!id) return std::nullopt;
        return LoadUser(*id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EmbeddedAuth::SignOut() {
    try {
        store_->RemoveMeta("auth.current");
    } catch (const std::exception&) {
        // Signing out cannot fail for the caller; the next sign-in replaces the entry anyway.
    }
}

engine::Task<AuthUser> EmbeddedAuth::SignInAnonymously() {
    // Makes a new user with a new id on each call, even when somebody is signed in.
    return Run<AuthUser>([this] { return LoadUser(CreateUser(true, std::nullopt)); });
}

engine::Task<AuthUser> EmbeddedAuth::CreateUserWithEmail(const std::string& email, const std::string& password) {
    return Run<AuthUser>([this, email, password] {
        const auto identity = Resolve(Credential::EmailPassword(email, password), true);
        // From here the search and the insert are one step; otherwise two calls with the same new
        // address could both find it free.
        Lock lock(store_->Mutex());
        if (FindIdentity(identity.provider, identity.subject))
            Fail(AuthError::EmailAlreadyInUse, "An account with this e-mail address exists");
        return LoadUser(CreateUser(false, identity));
    });
}

engine::Task<AuthUser> EmbeddedAuth::SignIn(const Credential& credential) {
    return Run<AuthUser>([this, credential] {
        const auto identity = Resolve(credential, false);
        Lock lock(store_->Mutex());
        const auto found = FindIdentity(identity.provider, identity.subject);
        if (credential.kind == Credential::Kind::EmailPassword) {
            if (!found) Fail(AuthError::UserNotFound, "There is no account with this e-mail address");
            // Salt and cost are read from the stored string, so hashes made under other cost
            // options still verify. An identity without a secret counts as a wrong password.
            if (!found->second || crypto_pwhash_str_verify(found->second->c_str(), credential.password.data(),
                                                           credential.password.size()) != 0)
                Fail(AuthError::WrongPassword, "The password is wrong");
        }
        // Only phone and games identities get here without a match, since an unknown e-mail
        // address has failed above.
        if (!found) return LoadUser(CreateUser(false, identity));
        Touch(found->first);
        return LoadUser(found->first);
    });
}

engine::Task<std::string> EmbeddedAuth::StartPhoneVerification(const std::string& phoneNumber) {
    return Run<std::string>([this, phoneNumber] {
        const auto phone = NormalisePhone(phoneNumber);
        const std::string id = RandomText(24, IdAlphabet);
        // Kept as text, so leading zeros survive, as in "004217". There are only a million such
        // codes, which is why ConsumeCode limits the tries.
        const std::string code = RandomText(6, "0123456789");
        Lock lock(store_->Mutex());
        Store::Statement(*store_, "INSERT INTO auth_codes (id, purpose, subject, code_hash, expires_ms, attempts) "
                                  "VALUES (?1, 'phone', ?2, ?3, ?4, 0)")
            .Bind(1, id)
            .Bind(2, Subject(PhoneProvider, phone))
            .Bind(3, CodeHash(id, code))
            .Bind(4, Now() + options_.codeLifetimeMs)
            .Run();
        // Sent after the row is written, so a delivered code is one the store knows. The readable
        // number goes into this message, while the table holds its hash.
        outbox_.Send(Now(), "sms", phone, "Verification code", "Your verification code is " + code);
        return id;
    });
}

engine::Task<AuthUser> EmbeddedAuth::Link(const Credential& credential) {
    return Run<AuthUser>([this, credential] {
        // Read before the credential is resolved, so that no code is spent and no password hashed
        // when nobody is signed in.
        const std::string userId = RequireCurrent();
        auto user = LoadUser(userId);
        const auto identity = Resolve(credential, true);
        Lock lock(store_->Mutex());
        if (user.HasProvider(identity.provider))
            Fail(AuthError::ProviderAlreadyLinked, "This user already has an identity of that kind");
        // The user's own identity of this kind was caught by the check above, so a match here
        // belongs to someone else.
        if (FindIdentity(identity.provider, identity.subject))
            Fail(identity.provider == PasswordProvider ? AuthError::EmailAlreadyInUse
                                                       : AuthError::CredentialAlreadyInUse,
                 "This identity belongs to another user");
        // The identity and the cleared anonymous flag are committed together. The user's id stays
        // the same, so an anonymous user becomes permanent in place.
        Store::Transaction tx(*store_);
        Store::Statement s(*store_,
                           "INSERT INTO auth_identities (user_id, provider, subject, secret) VALUES (?1, ?2, ?3, ?4)");
        s.Bind(1, userId).Bind(2, identity.provider).Bind(3, identity.subject);
        if (identity.secret) s.Bind(4, *identity.secret);
        else s.BindNull(4);
        s.Run();
        Store::Statement(*store_, "UPDATE auth_users SET anonymous = 0 WHERE id = ?1").Bind(1, userId).Run();
        Touch(userId);
        tx.Commit();
        return LoadUser(userId);
    });
}

engine::Task<AuthUser> EmbeddedAuth::Unlink(const std::string& provider) {
    return Run<AuthUser>([this, provider] {
        Lock lock(store_->Mutex());
        const std::string userId = RequireCurrent();
        if (!LoadUser(userId).HasProvider(provider))
            Fail(AuthError::NoSuchProvider, "This user has no identity of that kind");
        Store::Transaction tx(*store_);
        Store::Statement(*store_, "DELETE FROM auth_identities WHERE user_id = ?1 AND provider = ?2")
            .Bind(1, userId)
            .Bind(2, provider)
            .Run();
        // Must follow the delete, since it looks at what is left. With password and phone linked,
        // removing the phone changes nothing here; removing the password as well sets the flag to
        // 1.
        Store::Statement(*store_, "UPDATE auth_users SET anonymous = 1 WHERE id = ?1 AND NOT EXISTS "
                                  "(SELECT 1 FROM auth_identities WHERE user_id = ?1)")
            .Bind(1, userId)
            .Run();
        tx.Commit();
        return LoadUser(userId);
    });
}

engine::Task<void> EmbeddedAuth::Reauthenticate(const Credential& credential) {
    return Run<void>([this, credential] {
        const std::string userId = RequireCurrent();
        const auto identity = Resolve(credential, false);
        Lock lock(store_->Mutex());
        const auto found = FindIdentity(identity.provider, identity.subject);
        // Unlike SignIn, an unknown identity never creates a user here.
        if (!found)
            Fail(credential.kind == Credential::Kind::EmailPassword ? AuthError::UserNotFound : AuthError::UserMismatch,
                 "This identity belongs to no user");
        // Ownership is checked before the password, so another account's password is not tested
        // here.
        if (found->first != userId) Fail(AuthError::UserMismatch, "This identity belongs to another user");
        if (credential.kind == Credential::Kind::EmailPassword &&
            (!found->second || crypto_pwhash_str_verify(found->second->c_str(), credential.password.data(),
                                                        credential.password.size()) != 0))
            Fail(AuthError::WrongPassword, "The password is wrong");
        Touch(userId);
    });
}

engine::Task<void> EmbeddedAuth::SendPasswordResetEmail(const std::string& email) {
    return Run<void>([this, email] {
        const auto address = NormaliseEmail(email);
        const auto subject = Subject(PasswordProvider, address);
        Lock lock(store_->Mutex());
        if (!FindIdentity(PasswordProvider, subject))
            Fail(AuthError::UserNotFound, "There is no account with this e-mail address");
        const std::string code = RandomText(12, IdAlphabet);
        // Found by the code alone, so the id is the code's keyed hash.
        const std::string id = CodeHash("reset", code);
        // ?1 fills both id and code_hash. A wrong reset code matches no row, so there is nothing
        // to count tries on and attempts stays 0.
        Store::Statement(*store_, "INSERT INTO auth_codes (id, purpose, subject, code_hash, expires_ms, attempts) "
                                  "VALUES (?1, 'reset', ?2, ?1, ?3, 0)")
            .Bind(1, id)
            .Bind(2, subject)
            .Bind(3, Now() + options_.codeLifetimeMs)
            .Run();
        outbox_.Send(Now(), "mail", address, "Password reset", "Your password reset code is " + code);
    });
}

engine::Task<void> EmbeddedAuth::ConfirmPasswordReset(const std::string& code, const std::string& newPassword) {
    return Run<void>([this, code, newPassword] {
        // Checked before the code is looked up, so a refused password leaves the code usable for
        // another try.
        CheckPassword(newPassword);
        const std::string id = CodeHash("reset", Trim(code));
        const std::string hash = HashPassword(newPassword);
        Lock lock(store_->Mutex());
        std::string subject;
        bool expired = false;
        {
            Store::Statement s(*store_,
                               "SELECT subject, expires_ms FROM auth_codes WHERE id = ?1 AND purpose = 'reset'");
            s.Bind(1, id);
            if (!s.Step()) Fail(AuthError::InvalidVerificationCode, "The reset code is not valid");
            subject = s.Text(0);
            expired = Now() > s.Int(1);
        }
        Store::Transaction tx(*store_);
        Store::Statement(*store_, "DELETE FROM auth_codes WHERE id = ?1").Bind(1, id).Run();
        if (expired) {
            // Commits before throwing, so that the expired code's deletion is kept.
            tx.Commit();
            Fail(AuthError::CodeExpired, "The reset code has expired");
        }
        // Changes the password and nothing else: nobody is signed in by it, and the time of the
        // last sign-in stays as it was.
        Store::Statement(*store_, "UPDATE auth_identities SET secret = ?3 WHERE provider = ?1 AND subject = ?2")
            .Bind(1, std::string_view(PasswordProvider))
            .Bind(2, subject)
            .Bind(3, hash)
            .Run();
        tx.Commit();
    });
}

engine::Task<void> EmbeddedAuth::DeleteCurrentUser() {
    return Run<void>([this] {
        Lock lock(store_->Mutex());
        const std::string userId = RequireCurrent();
        const auto user = LoadUser(userId);
        std::int64_t lastAuth = 0;
        {
            Store::Statement s(*store_, "SELECT last_auth_ms FROM auth_users WHERE id = ?1");
            s.Bind(1, userId);
            if (s.Step()) lastAuth = s.Int(0);
        }
        // Users without identities are exempt, as they have nothing to sign in with again. With
        // the default of 300000 ms, deletion passes exactly five minutes after the last proof and
        // is refused one millisecond later.
        if (!user.providers.empty() && Now() - lastAuth > options_.recentLoginMs)
            Fail(AuthError::RequiresRecentLogin, "Sign in again before deleting the account");
        // The user row and the "auth.current" entry go together, so the entry is not left naming a
        // deleted user.
        Store::Transaction tx(*store_);
        Store::Statement(*store_, "DELETE FROM auth_users WHERE id = ?1").Bind(1, userId).Run();
        store_->RemoveMeta("auth.current");
        tx.Commit();
    });
}

} // namespace services
