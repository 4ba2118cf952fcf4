// The generated long episode is a scene document the game reads and plays: every line counts, the
// taken branch speaks, and each block's menu leads on to the next.
#include "LongEpisode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/ui/UiButton.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/Variable.h"
#include "shell/startup/GameContent.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/say/Say.h"
#include "support/CurrentStory.h"
#include "support/EngineTest.h"

using namespace Quillon;

namespace {

class LongEpisodeTest : public EngineTest {};

TEST_F(LongEpisodeTest, LoadsAndPlaysToItsLastLineThroughEveryMenu) {
    RegisterGameContent();
    bench::EpisodeContent content(bench::LongEpisode(250), STORIES_CONTENT_DIR);
    BindCurrentStory("QY_Cover", 0);
    ASSERT_EQ(bench::LoadEpisodeScene(host, content), "");

    auto* chart = host.FindByName("Flowchart")->Get<Flowchart>();
    ASSERT_NE(chart, nullptr);
    std::vector<std::string> blocks;
    for (Block* block : chart->GetBlocks()) blocks.push_back(block->BlockName());
    EXPECT_EQ(blocks, (std::vector<std::string>{"Part1", "Part2", "Part3"}));

    std::vector<std::string> said;
    auto listening = Block::CommandStarted.Connect([&](Block&, Command& command, int, int) {
        if (auto* say = dynamic_cast<Say*>(&command)) said.push_back(say->storyText);
    });
    const auto running = [chart] {
        for (Block* block : chart->GetBlocks())
            if (block->IsExecuting()) return true;
        return false;
    };
    int menus = 0;
    host.Step(0.02); // the scene-start trigger runs the first block
    EXPECT_TRUE(running());
    for (int frame = 0; frame < 40000 && running(); ++frame) {
        auto* menu = host.Find<MenuDialog>();
        if (menu && menu->DisplayedOptionsCount() == 2) {
            // The first menu takes its first option, the next its second: both lead on.
            auto* option = menu->GetObject().FindDescendant(menus % 2 ? "Options/Option1" : "Options/Option0");
            ASSERT_NE(option, nullptr);
            ASSERT_TRUE(option->Get<engine::UiButton>()->Click());
            ++menus;
        } else if (frame % 4 == 0) {
            engine::InputState::QueueTap(100, 100);
        }
        host.Step(0.02);
    }
    EXPECT_FALSE(running()) << "stopped after " << said.size() << " lines";
    EXPECT_EQ(menus, 2);
    ASSERT_EQ(said.size(), 250u);
    EXPECT_EQ(said.front(), "Line 1.");
    EXPECT_EQ(said[100], "Line 101.");
    EXPECT_EQ(said.back(), "Line 250.");
    EXPECT_EQ(chart->GetVariable<IntegerVariable>("points")->value, 250);
}

} // namespace
