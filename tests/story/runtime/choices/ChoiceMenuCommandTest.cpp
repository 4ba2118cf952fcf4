/*
 * Checks how a choice command is stored, summarised, filled from imported data and run inside a
 * flowchart block. The constructor puts two items into the shared asset store before anything is
 * built, because the document form refers to an item by its store key and loading must turn that
 * key back into the same object. Build then makes one command that uses both ways of naming a
 * variable, and the tests send it through a document, damage that document, or execute its block.
 * The running tests read the outcome from the journal and the log.
 */
#include "story/runtime/choices/ChoiceMenuCommand.h"

#include <gtest/gtest.h>

#include "engine/AssetStore.h"
#include "engine/SceneDocument.h"
#include "flowchart/Translator.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/SayDialog.h"

using namespace Quillon;

namespace {

class ChoiceMenuCommandTest : public StoryFlowchartFixture {
protected:
    ChoiceMenuCommandTest() {
        coat = std::make_shared<StoryAsset>();
        coat->assetID = "coat";
        coat->textDescription = "A coat";
        coat->price = 30;
        engine::AssetStore::Shared().Put<StoryAsset>("stories/QY/cloth/coat", coat);
        love = std::make_shared<StoryAsset>();
        love->assetID = "Love";
        engine::AssetStore::Shared().Put<StoryAsset>("stories/QY/variables/Love", love);
    }

    // Gives one option that touches the fields the document must carry. The block it targets is
    // added first, as is the variable that the second effect holds a handle to.
    ChoiceMenuCommand& Build() {
        auto& points = flowchart->AddVariable<IntegerVariable>("points", 0);
        Block& block = flowchart->AddBlock("Start");
        flowchart->AddBlock("Garden");
        auto& command = block.AddCommand<ChoiceMenuCommand>();
        Choice choice;
        choice.nextBlock = "Garden";
        choice.ChoiceKey = "coat_key";
        choice.asset = coat;
        // The first effect names its variable through an item, by that item's id; the second
        // points at the flowchart variable itself. The two are stored differently, so the round
        // trip needs one of each.
        AffectedVariable byAlias;
        byAlias.variableasset = love;
        byAlias.setOperator = SetOperator::Add;
        byAlias.variableValue = 2;
        AffectedVariable byPair;
        byPair.setOperator = SetOperator::Subtract;
        byPair.varibles.variable = points.GetHandle<Variable>();
        byPair.varibles.data.integerData.val = 1;
        choice.affectedVariables = {byAlias, byPair};
        command.LoadData(EBodySlot::CLOTH, {choice});
        command.Element = true;
        command.varible = "Room";
        command.duration = 0.5f;
        command.fadeColor = {0, 0, 0, 1};
        return command;
    }

    std::shared_ptr<StoryAsset> coat, love;
};

TEST_F(ChoiceMenuCommandTest, OptionsTravelThroughTheDocumentFormUnchanged) {
    Build();
    engine::SceneDocument documents;
    const engine::Json written = documents.Write({flowchartObject});
    // Editing mode is on just for the Destroy, so that the original flowchart is out of the scene
    // before its copy is loaded into it.
    host.SetEditingMode(true);
    flowchartObject->Destroy();
    host.SetEditingMode(false);
    auto roots = documents.Load(written, *host.ActiveScene(), "choice.json");
    ASSERT_EQ(roots.size(), 1u);
    // Writing the loaded copy again and comparing whole documents catches a lost field even where
    // no check below names it.
    EXPECT_EQ(documents.Write(roots), written);

    auto* command = roots[0]->Get<ChoiceMenuCommand>();
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->choices.size(), 1u);
    const Choice& choice = command->choices[0];
    EXPECT_EQ(choice.asset, coat) << "the one live item, so cloud prices reach it";
    EXPECT_EQ(choice.nextBlock, "Garden");
    EXPECT_EQ(choice.ChoiceKey, "coat_key");
    ASSERT_EQ(choice.affectedVariables.size(), 2u);
    EXPECT_EQ(choice.affectedVariables[0].variableasset, love);
    EXPECT_EQ(choice.affectedVariables[0].variableValue, 2);
    EXPECT_EQ(choice.affectedVariables[1].setOperator, SetOperator::Subtract);
    ASSERT_NE(choice.affectedVariables[1].varibles.variable.Get(), nullptr);
    EXPECT_EQ(choice.affectedVariables[1].varibles.variable->key, "points");
    EXPECT_EQ(command->affectedBodySlot, EBodySlot::CLOTH);
    EXPECT_TRUE(command->Element);
    EXPECT_EQ(command->varible, "Room");
    EXPECT_FLOAT_EQ(command->duration, 0.5f);
}

TEST_F(ChoiceMenuCommandTest, AnOptionWhoseItemIsNotAKeyIsAClearError) {
    Build();
    engine::SceneDocument documents;
    engine::Json written = documents.Write({flowchartObject});
    std::string text = written.dump();
    const std::string from = "\"asset\":\"stories/QY/cloth/coat\"";
    ASSERT_NE(text.find(from), std::string::npos);
    // The key is swapped for a number in the written text, which leaves the JSON well formed; the
    // failure must come from reading the option, not from parsing.
    text.replace(text.find(from), from.size(), "\"asset\":12");
    try {
        documents.Load(engine::Json::parse(text), *host.ActiveScene(), "choice.json");
        // FAIL returns from the test and does not throw, so the handler below sees what the loader
        // threw. The message has to name the field at fault.
        FAIL() << "a malformed option loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("choices"), std::string::npos) << e.what();
    }
}

TEST_F(ChoiceMenuCommandTest, SummaryAndImporterData) {
    auto& command = Build();
    // The translator knows the id of the first item and returns an empty text for the other. The
    // summary therefore shows the translation "Coat" for one and falls back to the description "A
    // hat" for the other.
    Translator::Bind([](const std::string& key) { return key == "coat" ? std::string("Coat") : std::string(); });
    Choice plain;
    plain.asset = std::make_shared<StoryAsset>();
    plain.asset->assetID = "hat";
    plain.asset->textDescription = "A hat";
    command.AddChoice(plain);
    EXPECT_EQ(command.GetSummary(), "Coat A hat ");

    command.LoadData(std::vector<std::any>{EBodySlot::HAIR, std::vector<Choice>{}});
    EXPECT_EQ(command.affectedBodySlot, EBodySlot::HAIR);
    EXPECT_EQ(command.GetSummary(), "No choices active");
    // Imported data arrives as an untyped list with the slot first and the options second. A list
    // that does not fit is ignored, so the slot set by the previous call stays.
    command.LoadData(std::vector<std::any>{std::string("wrong")});
    EXPECT_EQ(command.affectedBodySlot, EBodySlot::HAIR);
}

TEST_F(ChoiceMenuCommandTest, WithoutAnyCarouselOrAnyItemTheBlockGoesOnRatherThanHang) {
    auto& command = Build();
    command.ParentBlock()->AddCommand<TraceCommand>(journal, "after");
    auto& say = host.CreateObject("SayDialog").Add<SayDialog>();
    SayDialog::activeSayDialogs.push_back(say.GetHandle<SayDialog>());
    flowchart->ExecuteBlock(command.ParentBlock());
    // Sixty frames leave time for the 0.5 s screen fade that comes before the command looks for a
    // carousel. The trace after it proves that the block was continued.
    StepFrames(60);
    EXPECT_FALSE(say.GetObject().IsActive()) << "the say dialogs close as the carousel opens";
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Mentions("there is no choice menu in the scene"));

    journal.clear();
    // An option without an item cannot be offered, so nothing is left to show. The command gives
    // up within a single frame here.
    command.choices = {Choice{}};
    flowchart->ExecuteBlock(command.ParentBlock());
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Mentions("no option with an item to offer"));
}

} // namespace
