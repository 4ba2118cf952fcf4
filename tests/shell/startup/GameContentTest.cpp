/*
 * Loads the shipped story package through the shared ContentDelivery and checks that its parts fit
 * together: the cover leads to the episode scene and wardrobe, the scene brings a StoryDB, and
 * that catalogue hands out assets. It also checks that an episode scene is written back as it was
 * read and that RegisterGameContent makes component types of several layers known.
 */
#include "shell/startup/GameContent.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/ContentDelivery.h"
#include "engine/SceneDocument.h"
#include "shell/menu/StoryPreview.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/StoriesService.h"
#include "support/EngineTest.h"

namespace {

// The story package shipped in the content folder of this checkout.
const std::filesystem::path kContent = std::filesystem::path(STORIES_FIXTURES) / "../../content";

class GameContentTest : public EngineTest {
protected:
    // The component types are registered before a scene document is loaded, since the loader finds
    // them by name.
    GameContentTest() {
        RegisterGameContent();
        engine::ContentDelivery::Reset(kContent);
        content().Attach(host);
    }
    static engine::ContentDelivery& content() { return engine::ContentDelivery::Shared(); }

    // Loading moves on as frames are stepped; after at most 10 frames the task must be complete. A
    // failed ASSERT here leaves just this helper, so the test itself goes on.
    template <class T>
    void Finish(const engine::Task<T>& task) {
        for (int i = 0; i < 10 && !task.IsDone(); ++i) host.Step(0.02);
        ASSERT_TRUE(task.IsCompleted()) << (task.IsFaulted() ? task.Error().message : "not done");
    }
};

TEST_F(GameContentTest, StoryDefinitionLeadsToItsEpisodeAndSharedWardrobe) {
    auto cover = content().LoadAsset<Cover>("stories/QY_Cover");
    Finish(cover);
    auto service = std::make_shared<StoriesService>();
    Service<StoriesService>::Set(service);
    // GetCover takes the cover from the registered service, so this has to come first.
    service->SetCurrentCover(*cover.Result());
    const auto meta = StoryPreview::GetCover();
    EXPECT_EQ(meta->name, "QY_Cover");
    EXPECT_EQ(cover.Result()->Variables().front()->assetID, "Love");

    auto shared = content().DownloadDependencies(meta->ScenePrefix + "_Shared_Cloth");
    Finish(shared);
    // An episode's scene key is the prefix followed by its number.
    auto scene = content().LoadScene(meta->ScenePrefix + std::to_string(1));
    Finish(scene);

    auto* db = host.Find<StoryDB>();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(host.FindByTag("STORY_DB"), &db->GetObject());
    EXPECT_EQ(db->GetDefaultCloth().front()->assetID, "Cloth_Dress");
    EXPECT_EQ(db->GetDefaultType().size(), 2u);
    EXPECT_EQ(db->GetSound("qy_theme")->length, 94.5) << "a sound falls back to the music";
    EXPECT_EQ(db->GetAlias("Love"), "Love");

    // The slim body type derives from the base one; the coat has a picture made for it.
    auto coat = db->GetAsset(1, EBodySlot::CLOTH);
    // The same coat object gives two pictures: GetSprite follows currentRace at the time of the
    // call.
    StoriesService::GetStoryData()->currentRace = 1;
    EXPECT_EQ(coat->GetSprite()->name, "coat_slim");
    StoriesService::GetStoryData()->currentRace = 0;
    EXPECT_EQ(coat->GetSprite()->name, "coat");

    auto label = content().LoadAssetsByLabel<StoryAsset>("QY_Shared_Cloth");
    Finish(label);
    EXPECT_EQ(label.Result()[3], coat) << "one live item per key: the catalogue's and the label's are the same";
}

TEST_F(GameContentTest, EpisodeSceneDocumentWritesBackUnchanged) {
    const auto file = *content().FileOf("QY1");
    const auto original = engine::SceneDocument::ReadFile(file);
    Finish(content().LoadScene("QY1"));
    EXPECT_EQ(engine::SceneDocument().Write(*host.FindScene("QY1")), original);
}

} // namespace

TEST_F(GameContentTest, OneEntryPointRegistersEveryLayersTypes) {
    const auto& registry = engine::ComponentRegistry::Shared();
    for (const char* type :
         {"UiText", "Flowchart", "Block", "SetVariable", "ModalManager", "StoryDB", "Story", "LoadingStoryDB"})
        EXPECT_NE(registry.FindByName(type), nullptr) << type;
}
