/*
 * Checks that the naming command opens the right entry on a panel and holds the block until the
 * player confirms. A fake panel records the calls and keeps the completion, so a test decides
 * when, or whether, the confirmation comes. The command finds the panel through the static
 * NameEntry function, which a test sets before running the block. The remaining tests confirm
 * after the block was stopped and run without a panel.
 */
#include "story/runtime/commands/GGCharacterNameCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "story/runtime/StoryFlowchartFixture.h"

using namespace Quillon;

namespace {

// A name-entry panel that notes what it was asked and keeps the completion until the test confirms.
class FakeNameEntry : public INameEntryPanel {
public:
    std::vector<std::string> calls;
    // Holds the completion of the latest entry and stays empty until one has been opened. Calling
    // it stands for the player's confirmation.
    std::function<void()> confirm;
    Flowchart* flowchart = nullptr;

    void SetText(const std::string& key) override { calls.push_back("SetText " + key); }
    void ChangeName(Flowchart* f, std::function<void()> done) override { Open("ChangeName", f, std::move(done)); }
    void ChangeNickname(Flowchart* f, std::function<void()> done) override {
        Open("ChangeNickname", f, std::move(done));
    }
    void SetVariable(Flowchart* f, const std::string& variable, std::function<void()> done) override {
        Open("SetVariable " + variable, f, std::move(done));
    }

private:
    // The three entry methods end here, so each leaves its call, its flowchart and its completion
    // behind in the same way. SetText only adds to the calls, as it has nothing to wait for.
    void Open(const std::string& call, Flowchart* f, std::function<void()> done) {
        calls.push_back(call);
        flowchart = f;
        confirm = std::move(done);
    }
};

struct EntryCase {
    const char* name;
    bool nameChange;
    const char* variable;
    std::vector<std::string> calls;
};

class GGCharacterNameCommandTest : public StoryFlowchartFixture, public testing::WithParamInterface<EntryCase> {
protected:
    Block& Entry(bool nameChange, const std::string& variable) {
        // The next item id makes the block name differ between calls, so one test can build
        // several entries in its flowchart.
        Block& block = flowchart->AddBlock("Entry" + std::to_string(flowchart->NextItemId()));
        auto& command = block.AddCommand<GGCharacterNameCommand>();
        command.nameChange = nameChange;
        command.Variable = variable;
        command.KeyText = "PetPrompt";
        block.AddCommand<TraceCommand>(journal, "after");
        return block;
    }
    FakeNameEntry panel;
};

TEST_P(GGCharacterNameCommandTest, OpensTheRightEntryAndGoesOnOnceThePlayerHasConfirmed) {
    const EntryCase& c = GetParam();
    GGCharacterNameCommand::NameEntry = [this] { return &panel; };
    flowchart->ExecuteBlock(&Entry(c.nameChange, c.variable));
    // Compared right after the block starts, with no frame stepped, so the entry has to open at
    // once. The order counts too: the prompt is set before the variable entry opens.
    EXPECT_EQ(panel.calls, c.calls);
    EXPECT_EQ(panel.flowchart, flowchart);
    StepFrames(5);
    EXPECT_TRUE(journal.empty()) << "the block waits for the entry";
    ASSERT_TRUE(panel.confirm);
    panel.confirm();
    StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

// nameChange picks between name and nickname only while the variable is empty. The third case has
// it true as well, yet "Pet" leads to SetVariable and no ChangeName.
INSTANTIATE_TEST_SUITE_P(
    Cases, GGCharacterNameCommandTest,
    testing::Values(EntryCase{"HerosName", true, "", {"ChangeName"}},
                    EntryCase{"HerosNickname", false, "", {"ChangeNickname"}},
                    EntryCase{"AnyTextVariableWithItsPrompt", true, "Pet", {"SetText PetPrompt", "SetVariable Pet"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GGCharacterNameCommandTest, AConfirmationAfterTheBlockStoppedChangesNothing) {
    GGCharacterNameCommand::NameEntry = [this] { return &panel; };
    Block& block = Entry(true, "");
    flowchart->ExecuteBlock(&block);
    // The panel still holds the completion after the stop. Calling it late must not wake the
    // block, so the trace behind the command never runs.
    block.Stop();
    panel.confirm();
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GGCharacterNameCommandTest, ASceneWithoutThePanelIsReportedOnceAndTheStoryGoesOn) {
    // No panel function has been set in this test yet, so the first run meets the missing function
    // and the second a function that returns null. Both go on without waiting.
    flowchart->ExecuteBlock(&Entry(true, ""));
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    GGCharacterNameCommand::NameEntry = [] { return nullptr; }; // plugged in, but this scene has none
    flowchart->ExecuteBlock(&Entry(false, "Pet"));
    EXPECT_EQ(journal, (std::vector<std::string>{"after", "after"}));
    int reports = 0;
    // The comparison adds 1 for a line that matches and 0 for one that does not. Two runs must
    // give one report.
    for (const auto& line : log.Lines()) reports += line.text.find("has no name-entry panel") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

} // namespace
