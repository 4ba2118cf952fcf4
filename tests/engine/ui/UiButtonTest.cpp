/*
 * Checks which clicks reach a button's actions and that the action list may be changed while a
 * click is being delivered. A click passes only while the button, its parent's group and its own
 * object all allow it, and Click returns whether it did. Each condition is switched off alone and
 * restored before the next, so a refusal points to one cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiButtonTest : public EngineTest {};

TEST_F(UiButtonTest, ClickReachesActionsOnlyWhenTheButtonCanBeUsed) {
    auto& panel = host.CreateObject("panel");
    auto& group = panel.Add<UiGroup>();
    auto& object = host.CreateObject("button", &panel);
    auto& button = object.Add<UiButton>();
    int clicks = 0;
    button.AddClickAction([&] { ++clicks; });

    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    group.interactable = false;
    EXPECT_FALSE(button.Click());
    group.interactable = true;
    group.blocksInput = false;
    EXPECT_FALSE(button.Click());
    group.blocksInput = true;
    object.Activate(false);
    EXPECT_FALSE(button.Click());
    object.Activate(true);
    EXPECT_TRUE(button.Click());
    // Of the six clicks only the first and the last got through.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiButtonTest, AnActionMayRemoveEveryActionWhileTheClickRuns) {
    auto& button = host.CreateObject("button").Add<UiButton>();
    std::vector<std::string> journal;
    button.AddClickAction([&] {
        journal.push_back("first");
        // Empties the list from inside the running click, so the second action is dropped from
        // that same click and not just from the next one.
        button.RemoveAllClickActions();
    });
    button.AddClickAction([&] { journal.push_back("second"); });
    button.Click();
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    EXPECT_EQ(button.ClickActionCount(), 0u);
}

} // namespace
