/*
 * Holds one flowchart built in code against the JSON fixture, in both directions. BuildInCode
 * fills the flowchart, and the written result is compared with Fixture; the second test loads the
 * same JSON, writes it back, reads its fields and then plays the loaded Start block. The last test
 * spoils a copy of the JSON and expects the load to fail with a message about the bad field.
 * Documents are compared as a whole, so a change to BuildInCode needs the same change in the JSON.
 */
#include "story/runtime/forks/ForkComponents.h"

#include <gtest/gtest.h>

#include "engine/AssetStore.h"
#include "engine/SceneDocument.h"
#include "flowchart/End.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/ForkFixture.h"
#include "story/runtime/forks/CallForks.h"
#include "story/runtime/forks/CheckChoiceCommand.h"
#include "story/runtime/forks/CheckChoiceObject.h"
#include "story/runtime/forks/CheckChoiceType.h"
#include "story/runtime/forks/CheckMenuChoiceCommand.h"
#include "story/runtime/forks/IfChoiceCommand.h"
#include "story/runtime/forks/IfChoiceType.h"
#include "story/runtime/forks/IfClothCommand.h"

using namespace Quillon;

namespace {

// Every command of the forks and looks in one flowchart, beside a character "Ann":
//   Start: CallForks(Side, label {$where}, index 1, Continue), CheckChoiceCommand(a, ep 1 -> Side),
//          IfChoiceCommand(b, ep 2), CheckMenuChoiceCommand(c), End, CheckChoiceType(2 -> Side),
//          IfChoiceType(1), IfClothCommand(HAIR 7), End, End, CheckChoiceObject(Ann, cloth c10)
//   Side: (empty)
class ForkComponentsTest : public ForkFixture {
protected:
    ForkComponentsTest() {
        auto item = std::make_shared<StoryAsset>();
        item->slot = EBodySlot::CLOTH;
        item->id = 10;
        // The key has to equal the one in the fixture document: BuildInCode and the loader both
        // fetch the cloth from this store by it.
        assets.Put("stories/QY/cloth/c10", item);
    }

    engine::Json Fixture() {
        return engine::SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/story/forks.json");
    }

    // Returns the roots in document order, flowchart first and Ann second. Another order would
    // write a document that differs from the fixture.
    std::vector<engine::Object*> BuildInCode() {
        auto& where = flowchart->AddVariable<StringVariable>("where");
        Block& start = flowchart->AddBlock("Start");
        // Side is made before the commands because CallForks takes a pointer to it, while the two
        // checks name it by string.
        Block& side = flowchart->AddBlock("Side");
        auto& call = start.AddCommand<CallForks>();
        call.LoadData(&side, 1);
        call.startLabel.ref = where.GetHandle<StringVariable>();
        call.callMode = CallMode::Continue;
        auto& check = start.AddCommand<CheckChoiceCommand>();
        check.LoadData("a", "Side");
        check.progress = 1;
        start.AddCommand<IfChoiceCommand>().Load("b", 2);
        start.AddCommand<CheckMenuChoiceCommand>().LoadData("c");
        start.AddCommand<End>();
        auto& type = start.AddCommand<CheckChoiceType>();
        type.choice = 2;
        type.BlockName = "Side";
        start.AddCommand<IfChoiceType>().choice = 1;
        auto& cloth = start.AddCommand<IfClothCommand>();
        cloth._slot = EBodySlot::HAIR;
        cloth._clothID = 7;
        start.AddCommand<End>();
        start.AddCommand<End>();
        auto& look = start.AddCommand<CheckChoiceObject>();
        auto& ann = host.CreateObject("Ann");
        look.character = ann.Add<Character>().GetHandle<Character>();
        look.objects = {{Skein::ChoiceType::CLOTH, {assets.Load<StoryAsset>("stories/QY/cloth/c10")}}};
        // Levels depend on how the If and End commands enclose the others, so they are worked out
        // once all commands are in place.
        start.UpdateIndentLevels();
        return {flowchartObject, &ann};
    }

    engine::AssetStore assets;
};

TEST_F(ForkComponentsTest, CommandsWriteToTheirDocumentForm) {
    auto roots = BuildInCode();
    engine::SceneDocument documents(engine::ComponentRegistry::Shared(), assets);
    EXPECT_EQ(documents.Write(roots), Fixture());
}

TEST_F(ForkComponentsTest, DocumentLoadsWithEveryFieldAndWritesBackUnchanged) {
    host.SetEditingMode(true);
    flowchartObject->Destroy(); // the fixture's own flowchart makes way for the document's
    host.SetEditingMode(false);
    engine::SceneDocument documents(engine::ComponentRegistry::Shared(), assets);
    auto roots = documents.Load(Fixture(), *host.ActiveScene(), "forks.json");
    // An ASSERT leaves the test when it fails, which keeps the lookups below from indexing a
    // missing root or following a null pointer.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(documents.Write(roots), Fixture());

    Flowchart* loaded = roots[0]->Get<Flowchart>();
    ASSERT_NE(loaded, nullptr);
    Block* start = loaded->FindBlock("Start");
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->CommandCount(), 11);
    auto* call = dynamic_cast<CallForks*>(start->CommandAt(0));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->GetSummary(), "Side : Continue");
    EXPECT_EQ(call->startIndex, 1);
    EXPECT_TRUE(call->HasReference(*loaded->GetVariable("where")));
    auto* check = dynamic_cast<CheckChoiceCommand*>(start->CommandAt(1));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->progress, 1);
    EXPECT_EQ(check->BlockName, "Side");
    EXPECT_EQ(start->CommandAt(2)->GetSummary(), "if b choiced");
    EXPECT_EQ(start->CommandAt(3)->IndentLevel(), 1);
    EXPECT_EQ(start->CommandAt(7)->GetSummary(), "if has HAIR : 7");
    // IfChoiceType at index 6 opens a body, so the IfClothCommand right after it sits at level 1
    // although it opens a body itself.
    EXPECT_EQ(start->CommandAt(7)->IndentLevel(), 1);
    auto* look = dynamic_cast<CheckChoiceObject*>(start->CommandAt(10));
    ASSERT_NE(look, nullptr);
    // Identity is compared here, so the reference must lead to the Character loaded with this
    // document and not merely to one with equal fields.
    EXPECT_EQ(look->character.Get(), roots[1]->Get<Character>());
    ASSERT_EQ(look->objects.size(), 1u);
    EXPECT_EQ(look->objects[0].type, Skein::ChoiceType::CLOTH);
    EXPECT_EQ(look->objects[0].Objects.at(0), assets.Find<StoryAsset>("stories/QY/cloth/c10"));

    // Played: the loaded CallForks records its target.
    loaded->ExecuteBlock(start);
    // Only the target block's name is expected in the table, in its first list.
    StepFrames(2);
    EXPECT_EQ(Forks(), (ForkTable{{"Side"}}));
}

TEST_F(ForkComponentsTest, AMalformedLookListIsRefusedWithItsField) {
    // Fixture reads the file anew on each call, so the edit below stays within this test.
    auto document = Fixture();
    // The look list is replaced by one item whose Objects is the number 5 where a list of asset
    // keys belongs.
    for (auto& component : document["objects"][0]["components"])
        if (component["type"] == "CheckChoiceObject")
            component["fields"]["objects"] = engine::Json{{{"type", 3}, {"Objects", 5}}};
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    host.SetEditingMode(false);
    engine::SceneDocument documents(engine::ComponentRegistry::Shared(), assets);
    try {
        documents.Load(document, *host.ActiveScene(), "forks.json");
        // FAIL returns from the test, so the message check in the catch is reached only through an
        // exception from the load.
        FAIL() << "a look list whose items are not a list loads";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Objects is a list of item asset keys"), std::string::npos) << e.what();
    }
}

} // namespace
