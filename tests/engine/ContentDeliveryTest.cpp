/*
 * Drives content delivery against fixture packages and one temporary directory, with a test host
 * supplying the frames. A request hands back a task at once, the host's steps carry it to
 * completion or a fault, and only then does a test read its result or error. The tests follow keys
 * and labels through size queries, scripted downloads, the cache, asset and scene loads, and
 * catalogue reading. The shared fixture attaches its content object to the host before a test body
 * runs, so requests can progress as soon as frames are stepped.
 */
#include "engine/ContentDelivery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/AudioClip.h"
#include "engine/SceneDocument.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Templates.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

const std::filesystem::path kRoot = std::filesystem::path(STORIES_FIXTURES) / "content";

class ContentDeliveryTest : public EngineTest {
protected:
    ContentDeliveryTest() { content.Attach(host); }

    // Steps frames until the task is done (at most a few, so a hang fails instead of blocking).
    template <class T>
    void Finish(const Task<T>& task, int frames = 10) {
        // The cap of 10 frames at 0.02 s gives a task 0.2 s of host time; a task that is already
        // done costs no frame.
        for (int i = 0; i < frames && !task.IsDone(); ++i) host.Step(0.02);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check completion or fault themselves.
        ASSERT_TRUE(task.IsDone());
    }

    // The registry and the store come before content because members are built in declaration
    // order and content is constructed from both; they are also destroyed after it.
    ComponentRegistry registry;
    AssetStore assets;
    ContentDelivery content{kRoot, assets, registry};
};

TEST_F(ContentDeliveryTest, DownloadSizeCountsWhatIsNotCachedAndDownloadReportsProgressEachFrame) {
    auto size = content.GetDownloadSize("Alpha_1");
    EXPECT_FALSE(size.IsDone()) << "operations complete on a later frame";
    Finish(size);
    // Sizes are measured from the fixture files, so editing a fixture does not break the expected
    // total. Only the 2500000 added below is a fixed number that no measured file supplies.
    const auto sceneBytes = std::filesystem::file_size(kRoot / "alpha/scenes/Alpha_1.json");
    const auto hatBytes = std::filesystem::file_size(kRoot / "alpha/sprites/hat.json") +
                          std::filesystem::file_size(kRoot / "alpha/sprites/hat.png");
    const auto coatBytes = std::filesystem::file_size(kRoot / "alpha/sprites/coat.json");
    EXPECT_EQ(size.Result(), static_cast<std::int64_t>(sceneBytes + hatBytes + coatBytes + 2500000));

    // Three scripted progress values make the download last three frames, one value for each.
    content.Script(ContentCall::Download, "Alpha_1", {{0.25, 0.5, 1.0}, "", 0});
    auto progress = std::make_shared<ContentProgress>();
    auto download = content.DownloadDependencies("Alpha_1", progress);
    std::vector<double> seen;
    // Progress is read after each step, including the one that finishes the task, so seen holds
    // one entry per frame and its length also proves that the download took exactly three.
    while (!download.IsDone()) {
        host.Step(0.02);
        seen.push_back(progress->Percent());
    }
    EXPECT_EQ(seen, (std::vector<double>{0.25, 0.5, 1.0}));
    EXPECT_TRUE(download.IsCompleted());
    EXPECT_TRUE(content.IsCached("sprites/hat")) << "a label dependency brings its keys";

    // The download brought the scene and its dependencies into the cache, so nothing is left to
    // count.
    auto again = content.GetDownloadSize("Alpha_1");
    Finish(again);
    EXPECT_EQ(again.Result(), 0);

    content.ClearCache();
    // With the cache emptied, the label's own keys count again: the hat's two files and the coat's
    // one, without the scene or the 2500000 that belonged to the larger request.
    auto cleared = content.GetDownloadSize("Alpha_Shared_Cloth");
    Finish(cleared);
    EXPECT_EQ(cleared.Result(), static_cast<std::int64_t>(hatBytes + coatBytes));
}

TEST_F(ContentDeliveryTest, ScriptedFailuresAndUnknownKeysFault) {
    // The scripted download reaches 0.5 and then fails; the message and code must arrive unchanged
    // in the task's error, and the key must not be left marked as cached.
    content.Script(ContentCall::Download, "", {{0.5}, "network lost", 7});
    auto failed = content.DownloadDependencies("Alpha_1");
    Finish(failed);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.Error().message, "network lost");
    EXPECT_EQ(failed.Error().code, 7);
    EXPECT_FALSE(content.IsCached("Alpha_1"));

    // An unknown key still yields a task, and the fault arrives through it with the key in the
    // message.
    auto unknown = content.GetDownloadSize("Nope");
    Finish(unknown);
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_NE(unknown.Error().message.find("Nope"), std::string::npos);

    auto next = content.DownloadDependencies("Alpha_1");
    Finish(next);
    EXPECT_TRUE(next.IsCompleted()) << "a script applies to one operation";
}

TEST_F(ContentDeliveryTest, LoadsAssetsByKeyAndLabelAsOneLiveInstance) {
    // All four loads are requested before any frame runs and only the last is waited for, so the
    // assertion after it also requires the earlier three to be complete by then.
    auto hat = content.LoadAsset<Sprite>("sprites/hat");
    auto cloth = content.LoadAssetsByLabel<Sprite>("Alpha_Shared_Cloth");
    auto faces = content.LoadAsset<SpriteAtlas>("sprites/faces");
    auto theme = content.LoadAsset<AudioClip>("audio/theme");
    Finish(theme);
    ASSERT_TRUE(hat.IsCompleted() && cloth.IsCompleted() && faces.IsCompleted());
    const auto& sprite = *hat.Result();
    EXPECT_EQ(sprite.name, "hat") << "a sprite without a name takes its key's last part";
    EXPECT_EQ(sprite.width, 64);
    EXPECT_NE(sprite.imagePath.find("hat.png"), std::string::npos);
    ASSERT_EQ(cloth.Result().size(), 2u);
    // Loading by key and by label must give the same pointer, otherwise two holders would see
    // separate copies of one sprite.
    EXPECT_EQ(cloth.Result()[0], hat.Result());
    EXPECT_EQ(cloth.Result()[1]->name, "Coat");
    EXPECT_EQ(faces.Result()->GetSprite("sad")->atlas, "Faces");
    // Asking an atlas for a name it lacks gives null, not a fault.
    EXPECT_EQ(faces.Result()->GetSprite("angry"), nullptr);
    EXPECT_EQ(theme.Result()->length, 12.5);

    // Released while held: the holder keeps its instance, the next load reads afresh.
    auto held = hat.Result();
    content.Release("sprites/hat");
    EXPECT_FALSE(assets.IsLoaded("sprites/hat"));
    EXPECT_NE(assets.Load<Sprite>("sprites/hat"), held);
}

TEST_F(ContentDeliveryTest, BadAssetsFaultNamingTheKey) {
    // The third case asks for an existing audio key as a Sprite, so its message must speak of the
    // kind; the other two must name the key.
    struct Case {
        std::string key;
        std::string says;
    } cases[] = {{"sprites/bad", "sprites/bad"}, {"sprites/none", "sprites/none"}, {"audio/theme", "kind"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto task = content.LoadAsset<Sprite>(c.key);
        Finish(task);
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_NE(task.Error().message.find(c.says), std::string::npos) << task.Error().message;
    }
}

TEST_F(ContentDeliveryTest, ScenesLoadThroughTheHostReplacingOrAdding) {
    auto first = content.LoadScene("Alpha_1");
    Finish(first);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(host.ActiveSceneName(), "Alpha_1");
    EXPECT_NE(host.FindByTag("STORY_DB"), nullptr);
    EXPECT_NE(host.FindByName("Actor"), nullptr);

    // Stage comes from the scene just loaded, so the template is placed beneath an object that the
    // content delivered.
    Object& box = Templates::Instantiate("Prefabs/Box", host.FindByName("Stage"), registry, assets);
    EXPECT_EQ(box.Parent()->Name(), "Stage");

    // Add mode keeps Alpha_1 loaded, which lets the checks show that the failed load removes its
    // own scene and leaves the active one alone.
    auto broken = content.LoadScene("Broken", LoadMode::Add);
    Finish(broken);
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_NE(broken.Error().message.find("NoSuchThing"), std::string::npos);
    EXPECT_EQ(host.FindScene("Broken"), nullptr) << "a failed scene is not left loaded";
    EXPECT_EQ(host.ActiveSceneName(), "Alpha_1");

    EXPECT_TRUE(host.LoadScene("Alpha_1", LoadMode::Replace)) << "the host's own load goes through the content";
}

TEST_F(ContentDeliveryTest, AMalformedCatalogueRefusesItsOwnPackageOnlyNamingTheFileAndTheKey) {
    // The process id keeps test processes running side by side out of each other's directory, and
    // the removal clears leftovers from an earlier run.
    const auto dir = std::filesystem::temp_directory_path() / ("content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Each package gets one sprite named after itself, giving the keys sprites/pkg and
    // sprites/other. The streams are temporaries, so each file is closed and flushed at the end of
    // its statement, before anything reads it.
    for (const char* package : {"pkg", "other"}) {
        std::filesystem::create_directories(dir / package / "sprites");
        std::ofstream(dir / package / "sprites" / (std::string(package) + ".json")) << R"({"kind": "Sprite"})";
        std::ofstream(dir / package / "catalogue.json") << "{}";
    }
    const auto catalogue = (dir / "pkg/catalogue.json").string();
    struct Case {
        const char* catalogue;
        std::string names; // what the problem must name besides the file
    };
    // The first four catalogues are well-formed JSON that breaks a rule about its contents; the
    // last is cut off in mid-object, so only the file's path is expected for it.
    const Case cases[] = {
        {R"({"labels": {"Shared": ["sprites/pkg", 5]}})", "label Shared must be a list of keys"},
        {R"({"labels": {"Shared": ["sprites/missing"]}})", "label Shared lists unknown key sprites/missing"},
        {R"({"dependencies": {"sprites/pkg": ["nowhere"]}})", "sprites/pkg depends on unknown key nowhere"},
        {R"({"sizes": {"sprites/pkg": -1}})", "size of sprites/pkg must be a byte count"},
        {R"({"labels": )", "pkg/catalogue.json"},
    };
    for (const auto& c : cases) {
        // Opening the stream truncates the file, so each case fully replaces the one before.
        std::ofstream(dir / "pkg/catalogue.json") << c.catalogue;
        // Read at once: the other package loads, the malformed one is left out.
        ContentDelivery fresh(dir, assets, registry);
        EXPECT_TRUE(fresh.HasKey("sprites/other")) << c.catalogue;
        EXPECT_FALSE(fresh.HasKey("sprites/pkg")) << c.catalogue;
        ASSERT_EQ(fresh.Problems().size(), 1u) << c.catalogue;
        const std::string& problem = fresh.Problems()[0];
        EXPECT_NE(problem.find(catalogue), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.names), std::string::npos) << problem;
        EXPECT_NE(problem.find("the package pkg is left out"), std::string::npos) << problem;
    }

    // An update that meets a malformed catalogue keeps that package's previous one in use.
    std::ofstream(dir / "pkg/catalogue.json") << "{}";
    // Starts from a valid catalogue, so that there is a previous one to fall back on when the file
    // is spoiled next.
    ContentDelivery local(dir, assets, registry);
    EXPECT_TRUE(local.Problems().empty());
    std::ofstream(dir / "pkg/catalogue.json") << R"({"labels": {"L": ["sprites/missing"]}})";
    auto update = local.UpdateCatalogues();
    Finish(update);
    ASSERT_TRUE(update.IsCompleted());
    // The update completes and lists both packages even though pkg's new catalogue was refused;
    // the refusal shows only in Problems.
    EXPECT_EQ(update.Result(), (std::vector<std::string>{"other", "pkg"}));
    ASSERT_EQ(local.Problems().size(), 1u);
    EXPECT_NE(local.Problems()[0].find("sprites/missing; the package pkg keeps its previous catalogue"),
              std::string::npos)
        << local.Problems()[0];
    // The old key still resolves while the label from the refused catalogue does not, so no part
    // of the new file was taken over.
    EXPECT_TRUE(local.HasKey("sprites/pkg"));
    EXPECT_FALSE(local.HasKey("L"));
    std::filesystem::remove_all(dir);
}

} // namespace
