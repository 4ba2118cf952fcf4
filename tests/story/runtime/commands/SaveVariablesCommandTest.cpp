/*
 * Runs the command that keeps integer variables on the device and checks what ends up in the store
 * and on disk. The fixture binds a story and fills the service slot with a store over a temporary
 * folder, which outlives any one store object within a test. Run adds a trace behind the command
 * and tells whether the block went on. One test pairs the command with its loading counterpart to
 * carry a value into another flowchart.
 */
#include "story/runtime/commands/SaveVariablesCommand.h"

#include <gtest/gtest.h>

#include "common/Service.h"
#include "engine/SceneDocument.h"
#include "services/device/DeviceStore.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/commands/LoadVariablesCommand.h"
#include "support/CurrentStory.h"
#include "support/TempFolder.h"

using namespace Quillon;

namespace {

class SaveVariablesCommandTest : public StoryFlowchartFixture {
protected:
    SaveVariablesCommandTest() {
        BindCurrentStory();
        Service<services::DeviceStore>::Set(std::make_shared<services::DeviceStore>(folder.Path()));
    }

    // Looks into the service slot on each call, so it follows a store that has been replaced. The
    // slot must be filled.
    services::DeviceStore& Store() { return *Service<services::DeviceStore>::Get(); }

    bool Run(Flowchart& chart, Command& command) {
        // The command must already belong to a block, and that block to the given chart. The trace
        // is appended here, so the command has to be added before Run is called.
        Block& block = *command.ParentBlock();
        block.AddCommand<TraceCommand>(journal, "after");
        // With the journal cleared, the result speaks for this run alone even when a test calls
        // Run twice.
        journal.clear();
        chart.ExecuteBlock(&block);
        return journal == std::vector<std::string>{"after"};
    }

    TempFolder folder;
};

TEST_F(SaveVariablesCommandTest, KeepsTheIntegersOnTheDeviceAndFlushes) {
    flowchart->AddVariable<IntegerVariable>("Love", 6);
    flowchart->AddVariable<IntegerVariable>("Trust", -2);
    auto& save = flowchart->AddBlock("Main").AddCommand<SaveVariablesCommand>();
    save.VariablesToSave = {"Love", "Trust"};
    ASSERT_TRUE(Run(*flowchart, save));
    EXPECT_FALSE(Store().HasUnflushedChanges());
    // Reading through a new store over the same folder proves that the values were written out,
    // including the negative one.
    services::DeviceStore fromDisk(folder.Path());
    EXPECT_EQ(fromDisk.Integer("Love"), 6);
    EXPECT_EQ(fromDisk.Integer("Trust"), -2);
}

// Storing 0 for a name the flowchart lacks would wipe what another episode kept under it.
TEST_F(SaveVariablesCommandTest, ANameThatIsNoIntegerVariableIsLoggedAndKeepsTheDeviceValue) {
    // The device already has 8 for a name that this flowchart does not define. It must still be 8
    // after the save.
    Store().SetInteger("Trust", 8);
    flowchart->AddVariable<StringVariable>("name", "Ann");
    flowchart->AddVariable<IntegerVariable>("Love", 3);
    auto& save = flowchart->AddBlock("Main").AddCommand<SaveVariablesCommand>();
    // The valid name stands last, so its 3 on the device shows that the two reported names do not
    // end the loop.
    save.VariablesToSave = {"Trust", "name", "Love"};
    ASSERT_TRUE(Run(*flowchart, save));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Variable Trust not found."));
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Variable name not found."));
    EXPECT_EQ(Store().Integer("Trust"), 8);
    // A text variable leaves no entry at all, not even a zero.
    EXPECT_FALSE(Store().Contains("name"));
    EXPECT_EQ(Store().Integer("Love"), 3);
}

TEST_F(SaveVariablesCommandTest, AnIntegerCarriesToALaterEpisodeOnThisDevice) {
    flowchart->AddVariable<IntegerVariable>("Love", 11);
    auto& save = flowchart->AddBlock("End").AddCommand<SaveVariablesCommand>();
    save.VariablesToSave = {"Love"};
    ASSERT_TRUE(Run(*flowchart, save));

    // A later run of the game (a new store over the same folder) and another episode's flowchart.
    Service<services::DeviceStore>::Set(std::make_shared<services::DeviceStore>(folder.Path()));
    auto& next = host.CreateObject("NextEpisode").Add<Flowchart>();
    // The second flowchart starts with 0, so the 11 read at the end can only have come by way of
    // the device. The variable has to exist there, since loading sets variables and does not
    // create them.
    next.AddVariable<IntegerVariable>("Love", 0);
    auto& load = next.AddBlock("Start").AddCommand<LoadVariablesCommand>();
    load.VariablesToLoad = {"Love"};
    ASSERT_TRUE(Run(next, load));
    EXPECT_EQ(next.GetIntegerVariable("Love"), 11);
}

TEST_F(SaveVariablesCommandTest, ItsDocumentFormNamesItsVariables) {
    flowchart->AddBlock("Main").AddCommand<SaveVariablesCommand>().VariablesToSave = {"Love"};
    engine::SceneDocument documents;
    const engine::Json written = documents.Write({flowchartObject});
    auto roots = documents.Load(written, *host.ActiveScene(), "save.json");
    ASSERT_EQ(roots.size(), 1u);
    // The cast gives null if the loaded command is of another type, so the check below also shows
    // that the type name was written and recognised.
    auto* command = dynamic_cast<SaveVariablesCommand*>(roots[0]->Get<Flowchart>()->FindBlock("Main")->CommandAt(0));
    ASSERT_NE(command, nullptr) << written.dump();
    EXPECT_EQ(command->VariablesToSave, std::vector<std::string>{"Love"});
}

} // namespace
