/*
 * Drives the start-up step that picks the player's id, loads the player record, updates the
 * catalogues and opens the first scene. Each test boots the loader scene with scripted network,
 * database and catalogue results, then steps frames and reads the status text, dialogs, log and
 * scene requests. A failure in the identity or record step stops before any scene load; a
 * catalogue or scene failure leads to the maintenance dialog. Tests that boot repeatedly must
 * unload the loader scene between runs.
 */
#include "player/startup/CloudAuth.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "support/BootScene.h"

namespace {

class CloudAuthTest : public BootSceneTest {
protected:
    // Each boot's connection probe takes an answer from this queue; ten cover the four boots of
    // the longest case table.
    CloudAuthTest() { http->answers[Primary] = std::deque<bool>(10, true); }
};

TEST_F(CloudAuthTest, IdentityIsTheSignedInUserElseTheDeviceId) {
    struct Case {
        const char* name;
        // Called after SignOut, so each case starts with no user and gets the id that its own
        // sign-in creates.
        std::function<std::string()> signIn; // gives the id expected
        bool anonymous;
    };
    const std::string password = "Tr0ub4dor&3xyz";
    const std::vector<Case> cases{
        {"nobody signed in", [&] { return device->UniqueId(); }, false},
        {"anonymous user", [&] { return auth->SignInAnonymously().Result().id; }, true},
        {"e-mail user", [&] { return auth->CreateUserWithEmail("reader@example.com", password).Result().id; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auth->SignOut();
        const std::string expected = c.signIn();
        // Holding the read opens a window in which the id is already shown but no scene may load
        // yet; the checks up to the release depend on it.
        cloud.scripted->HoldCompletions(true); // the record read waits
        scenesLoaded.clear();
        Boot();
        Frames();
        EXPECT_EQ(DBProcessor::GetUserID(), expected);
        EXPECT_EQ(UidLine(), "UID: " + expected);
        // The second key begins with a Cyrillic letter, so retyping it in Latin letters would look
        // up a different key.
        EXPECT_EQ(Status(), engine::Localization::TextOrKey(auth->CurrentUser() ? "Successful" : "Сonnection"));
        EXPECT_EQ(CloudAuth::isAnonymous, c.anonymous);
        EXPECT_TRUE(scenesLoaded.empty());
        cloud.scripted->HoldCompletions(false);
        cloud.scripted->ReleaseHeld();
        Frames();
        EXPECT_EQ(Status(), "Loading");
        EXPECT_EQ(scenesLoaded, std::vector<std::string>{"menuNew"});
        EXPECT_EQ(Player::Instance().playerData, DBProcessor::LoadedPlayerData) << "the record is adopted";
        host.UnloadScene("loader");
        Frames(1);
    }
    // Covers the log of all three cases together, since it is not cleared between them.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
}

TEST_F(CloudAuthTest, FailedRecordReadShowsUserLoginFailedAndStops) {
    cloud.scripted->FailPath("users", "permission denied");
    Boot();
    Frames();
    const auto dialog = Shown();
    EXPECT_EQ(dialog.body, "The player profile could not be loaded.");
    EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"OK", "Copy UID"}));
    EXPECT_EQ(dialog.error, "Не получилось завершить операцию: permission denied");
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(scenesLoaded.empty());
    // Nobody is signed in here, so the id copied is the device id.
    Press("Copy UID");
    EXPECT_EQ(device->Clipboard(), device->UniqueId());
}

TEST_F(CloudAuthTest, IdentityStepThatThrowsShowsUserLoginFailedWithOneButton) {
    // Without a device service the identity step has no id to fall back on. It fails before a user
    // id is set, and the dialog then offers no "Copy UID" button.
    Service<services::Device>::Set(nullptr);
    Boot();
    Frames();
    EXPECT_EQ(Shown().buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(Shown().error, "No device service: there is no device id to play under");
    EXPECT_FALSE(DBProcessor::HasUserID());
}

TEST_F(CloudAuthTest, LaterRecordLoadsDoNotRunTheLoadStepAgain) {
    Boot();
    Frames();
    ASSERT_EQ(scenesLoaded.size(), 1u);
    // Logging out makes the record load a second time, so loaded reaches 2, while the scene
    // request and the "OnUserDataLoaded" line must stay at one.
    DBProcessor::LogOut();
    Frames();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(scenesLoaded.size(), 1u);
    EXPECT_EQ(log.Count("OnUserDataLoaded"), 1);
}

TEST_F(CloudAuthTest, CatalogueStepThenFirstScene) {
    struct Case {
        const char* name;
        std::vector<std::string> catalogues;
        std::string catalogueFailure, sceneFailure;
        bool updatedLine;
        // Counts scene requests, not successes: the failing scene still gives 1, while a failing
        // catalogue gives 0 because the step is never reached.
        std::size_t scenes;
        bool preventive;
    };
    const std::vector<Case> cases{
        {"nothing to update", {}, "", "", false, 1, false},
        {"one catalogue updated", {"qy"}, "", "", true, 1, false},
        {"catalogue fails", {}, "catalogue unreachable", "", false, 0, true},
        {"scene fails", {}, "", "no scene menuNew", false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalogues = c.catalogues;
        catalogueFailure = c.catalogueFailure;
        sceneFailure = c.sceneFailure;
        scenesLoaded.clear();
        directLoads.clear();
        log.Clear();
        // The processor's state is static and would carry the previous case's user and record into
        // this boot.
        DBProcessor::ResetForTests();
        cloud = TestCloud("");
        Boot();
        Frames();
        EXPECT_EQ(log.Contains("Каталог успешно обновлен с сервера!"), c.updatedLine);
        EXPECT_EQ(scenesLoaded.size(), c.scenes);
        if (c.preventive) {
            // At most one of the two texts is set in a case, so joining them gives the expected
            // one, such as "" + "no scene menuNew".
            EXPECT_TRUE(log.Contains(common::LogLevel::Error, c.catalogueFailure + c.sceneFailure));
            EXPECT_EQ(Shown().body, "Maintenance is under way. Please try again later.");
            Press("OK");
            // The button's load is recorded in directLoads, apart from the request counted in
            // scenesLoaded.
            EXPECT_EQ(directLoads, std::vector<std::string>{"menuNew"});
        } else {
            EXPECT_EQ(OpenDialog(), nullptr);
        }
        host.UnloadScene("loader");
        Frames(1);
    }
}

} // namespace
