/*
 * Loads components from small inline documents, lets them run for a step, and checks both their
 * effect and what SceneDocument writes back. Malformed slot lists must be refused without leaving
 * objects behind, and a tag is loaded through the asset store instead of a scene.
 */
#include <gtest/gtest.h>

#include "engine/AssetStore.h"
#include "engine/SceneDocument.h"
#include "engine/input/InputState.h"
#include "player/PlayerInfoView.h"
#include "player/records/PlayerData.h"
#include "player/records/StoryConfigurator.h"
#include "player/startup/VersionChecker.h"
#include "shell/menu/StoryMenuMarkers.h"
#include "shell/startup/GameContent.h"
#include "story/assets/catalogue/TagSO.h"
#include "story/runtime/views/View.h"
#include "support/EngineTest.h"

// Pieces a scene or content package may carry that the game's own scenes do not use yet: each loads
// from a document as itself, does what it is for, and writes back what it read.
namespace {

class ScenePiecesTest : public EngineTest {
protected:
    ScenePiecesTest() {
        RegisterGameContent();
        scene = &host.CreateScene("pieces");
    }
    // Takes the objects separated by commas, without the enclosing brackets. The tests index the
    // returned roots in the order the objects have in the text.
    std::vector<engine::Object*> Load(const std::string& objects) {
        return engine::SceneDocument().Load(engine::Json::parse(R"({"objects": [)" + objects + "]}"), *scene,
                                            "pieces.json");
    }
    engine::Scene* scene = nullptr;
};

TEST_F(ScenePiecesTest, EachLoadsAsItselfAndDoesItsPart) {
    // Set before the step that follows loading, since the view takes its aspect from the screen:
    // 1080 by 2340 is expected as 10.8 by 23.4, each side divided by 100.
    engine::InputState::SetScreenSize(1080, 2340);
    const auto roots = Load(R"(
        {"name": "Camera view", "components": [{"type": "View"}, {"type": "ViewUpscale"}]},
        {"name": "Slots", "components": [{"type": "StoryConfigurator", "fields": {"Slots": [
            {"ID": 0, "IsUnlocked": true, "Price": 0}, {"ID": 1, "IsUnlocked": false, "Price": 30}]}}]},
        {"name": "Version", "components": [{"type": "VersionChecker", "fields": {"version": "2.4.0"}}]},
        {"name": "Counters", "components": [{"type": "PlayerInfoView"}, {"type": "FirstLogin"}]},
        {"id": "list", "name": "Old list", "components": [{"type": "StoryDBv2"}, {"type": "UIStoryButton"},
            {"type": "StoryProvider", "fields": {"_index": 2}}]})");
    host.Step(0.02);

    // The framing takes the screen's shape.
    const auto* view = roots[0]->Get<Quillon::View>();
    EXPECT_FLOAT_EQ(view->primaryAspectRatio.x, 10.8f);
    EXPECT_FLOAT_EQ(view->primaryAspectRatio.y, 23.4f);

    const auto& slots = roots[1]->Get<StoryConfigurator>()->Slots;
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_TRUE(slots[0].IsUnlocked);
    EXPECT_EQ(slots[1].Price, 30);
    EXPECT_EQ(VersionChecker::GetVersion(), "2.4.0"); // the content's version, once its object woke

    auto* counters = roots[3]->Get<PlayerInfoView>();
    PlayerData player;
    player.coins = 75;
    player.energy = 1;
    counters->SetPlayer(player);
    EXPECT_EQ(counters->Coin, 75);
    EXPECT_EQ(counters->Energy, 1);
    EXPECT_EQ(roots[4]->Get<StoryProvider>()->_index, 2);

    const auto written = engine::SceneDocument().Write(roots);
    // Compares the second slot whole, so a key added, dropped or renamed on writing would fail
    // here.
    EXPECT_EQ(written["objects"][1]["components"][0]["fields"]["Slots"][1],
              engine::Json::parse(R"({"ID": 1, "IsUnlocked": false, "Price": 30})"));
    EXPECT_EQ(written["objects"][2]["components"][0]["fields"]["version"], "2.4.0");
}

// The lists fail, in order, for being an object instead of an array, holding plain numbers, having
// a text id, starting at 1, locking slot 0, repeating an id, jumping from 0 to 2, and asking a
// negative price.
TEST_F(ScenePiecesTest, AMalformedSlotListIsRefused) {
    // An id is also the slot's position and the index that selects it, and a new story selects slot 0.
    for (const char* slots :
         {R"({"ID": 0})", R"([1, 2])", R"([{"ID": "first"}])", R"([{"ID": 1, "IsUnlocked": true}])",
          R"([{"ID": 0, "IsUnlocked": false}])", R"([{"ID": 0, "IsUnlocked": true}, {"ID": 0, "Price": 5}])",
          R"([{"ID": 0, "IsUnlocked": true}, {"ID": 2, "Price": 5}])",
          R"([{"ID": 0, "IsUnlocked": true}, {"ID": 1, "Price": -5}])"}) {
        SCOPED_TRACE(slots);
        EXPECT_THROW(
            Load(std::string(R"({"name": "Slots", "components": [{"type": "StoryConfigurator", "fields": {"Slots": )") +
                 slots + "}}]}"),
            engine::DocumentError);
        // A refused list takes its whole object with it, so each case starts on an empty scene.
        EXPECT_TRUE(scene->Roots().empty());
    }
}

TEST_F(ScenePiecesTest, ATagIsAnAssetOfItsOwnKind) {
    auto& assets = engine::AssetStore::Shared();
    // Answers for one key only and gives nullopt for the rest, so the tag comes from the fixture
    // file and not from the shipped content.
    assets.SetLocator([](const std::string& key) -> std::optional<std::filesystem::path> {
        if (key != "tags/romance") return std::nullopt;
        return std::filesystem::path(STORIES_FIXTURES) / "documents" / "tag_romance.json";
    });
    const auto tag = assets.Load<TagSO>("tags/romance");
    EXPECT_EQ(tag->TagId, 3);
    EXPECT_EQ(tag->Order, 1);
    EXPECT_EQ(tag->Name, "TagRomance");
    EXPECT_EQ(tag->Description, "TagRomanceText");
}

} // namespace
