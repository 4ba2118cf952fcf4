/*
 * Runs the command that copies integers from the device store into flowchart variables, and checks
 * the variable, the running save and the log. The fixture binds a story, puts a store over a
 * temporary folder into the service slot and adds two variables. A test prepares the store, calls
 * RunLoad and compares. Values that are absent or not integers change nothing, and in each case
 * tried the block goes on.
 */
#include "story/runtime/commands/LoadVariablesCommand.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/SceneDocument.h"
#include "player/records/StoryData.h"
#include "services/device/DeviceStore.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "support/CurrentStory.h"
#include "support/TempFolder.h"

using namespace Quillon;

namespace {

// A running story, a device store over a temporary folder in the service slot, and a flowchart
// with the integer "Love" (1) and the text "name".
class LoadVariablesCommandTest : public StoryFlowchartFixture {
protected:
    LoadVariablesCommandTest() {
        // The story is bound first because Saved reads the story data of the current story.
        BindCurrentStory();
        store = std::make_shared<services::DeviceStore>(folder.Path());
        Service<services::DeviceStore>::Set(store);
        flowchart->AddVariable<IntegerVariable>("Love", 1);
        flowchart->AddVariable<StringVariable>("name", "Ann");
    }

    // Runs a load of `names` and a trace after it; true when the block went on.
    bool RunLoad(std::vector<std::string> names) {
        // A fresh block per call, named with the next item id, lets one test load several times.
        Block& block = flowchart->AddBlock("Load" + std::to_string(flowchart->NextItemId()));
        block.AddCommand<LoadVariablesCommand>().VariablesToLoad = std::move(names);
        block.AddCommand<TraceCommand>(journal, "after");
        // Clearing the journal leaves only this run's trace to compare. The result is read without
        // stepping a frame, so true also means that the block went on at once.
        journal.clear();
        flowchart->ExecuteBlock(&block);
        return journal == std::vector<std::string>{"after"};
    }

    // Gives nullopt both when nothing has been saved yet and when the name is not in the list;
    // otherwise the value as text, such as "9" for the integer 9.
    std::optional<std::string> Saved(const std::string& name) {
        if (const auto& list = Story::GetStoryData()->VariablesForSaving())
            for (const auto& v : *list)
                if (v.name == name) return v.value;
        return std::nullopt;
    }

    TempFolder folder;
    std::shared_ptr<services::DeviceStore> store;
};

TEST_F(LoadVariablesCommandTest, TakesTheDeviceIntegerAndPutsItIntoTheSave) {
    store->SetInteger("Love", 9);
    ASSERT_TRUE(RunLoad({"Love"}));
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 9);
    EXPECT_EQ(Saved("Love"), "9") << "a resumed episode has the loaded value too";
}

TEST_F(LoadVariablesCommandTest, ANameTheDeviceNeverKeptLeavesTheVariableAsItIs) {
    ASSERT_TRUE(RunLoad({"Love"}));
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 1);
    // A load that finds nothing on the device does not write the unchanged 1 into the save either.
    EXPECT_FALSE(Saved("Love"));
    store->SetText("Love", "9"); // not an integer on the device either
    ASSERT_TRUE(RunLoad({"Love"}));
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 1);
}

TEST_F(LoadVariablesCommandTest, ANameThatIsNoIntegerVariableIsLoggedAndSetsNothing) {
    // The device does hold an integer under "name", but the flowchart's variable of that name is
    // text, so it is reported like the unknown "ghost".
    store->SetInteger("name", 5);
    store->SetInteger("ghost", 5);
    store->SetInteger("Love", 4);
    // The two bad names come first, so the 4 in "Love" shows that the loop carries on past them.
    ASSERT_TRUE(RunLoad({"name", "ghost", "Love"}));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Variable name not found."));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Variable ghost not found."));
    EXPECT_EQ(flowchart->GetStringVariable("name"), "Ann");
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 4) << "the names after it still load";
}

TEST_F(LoadVariablesCommandTest, FlushesTheDeviceStore) {
    // Leaves an unflushed change behind. The load that follows names no variables, so the flush
    // cannot depend on having loaded something.
    store->SetInteger("pending", 3);
    ASSERT_TRUE(RunLoad({}));
    EXPECT_FALSE(store->HasUnflushedChanges());
    // A second store over the same folder sees what reached the disk, not what the first one holds
    // in memory.
    EXPECT_EQ(services::DeviceStore(folder.Path()).Integer("pending"), 3);
}

TEST_F(LoadVariablesCommandTest, WithoutADeviceStoreTheBlockGoesOn) {
    // Empties the service slot only; the fixture's own pointer still keeps the store object alive.
    Service<services::DeviceStore>::Set(nullptr);
    EXPECT_TRUE(RunLoad({"Love"}));
    EXPECT_EQ(flowchart->GetIntegerVariable("Love"), 1);
    EXPECT_TRUE(log.Mentions("no device store"));
}

TEST_F(LoadVariablesCommandTest, ItsDocumentFormNamesItsVariables) {
    Block& block = flowchart->AddBlock("Main");
    block.AddCommand<LoadVariablesCommand>().VariablesToLoad = {"Love", "Trust"};
    engine::SceneDocument documents;
    const engine::Json written = documents.Write({flowchartObject});
    // The compact dump has no blanks after colons and commas, which the search texts below count
    // on.
    const std::string text = written.dump();
    EXPECT_NE(text.find("\"type\":\"LoadVariablesCommand\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"VariablesToLoad\":[\"Love\",\"Trust\"]"), std::string::npos) << text;

    // The copy is loaded into the same scene beside the original, so the block is looked up
    // through the returned root and not through the fixture's flowchart.
    auto roots = documents.Load(written, *host.ActiveScene(), "load.json");
    ASSERT_EQ(roots.size(), 1u);
    Block* loaded = roots[0]->Get<Flowchart>()->FindBlock("Main");
    ASSERT_NE(loaded, nullptr);
    auto* command = dynamic_cast<LoadVariablesCommand*>(loaded->CommandAt(0));
    ASSERT_NE(command, nullptr) << "not a placeholder";
    EXPECT_EQ(command->VariablesToLoad, (std::vector<std::string>{"Love", "Trust"}));
}

} // namespace
