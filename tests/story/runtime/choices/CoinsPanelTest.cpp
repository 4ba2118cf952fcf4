/*
 * Instantiates overlay prefabs in the fixture's host, drives each panel through its public calls,
 * then reads the result back from the child objects, the labels and the motion graph. A host step
 * follows every instantiation before the panel is used.
 */
#include "story/runtime/choices/CoinsPanel.h"

#include <gtest/gtest.h>

#include "engine/display/MotionGraph.h"
#include "player/Player.h"
#include "shell/overlay/OverlayFixture.h"
#include "shell/overlay/UIInfoPanel.h"

using namespace engine;

namespace {

using CoinsPanelTest = OverlayFixture;

TEST_F(CoinsPanelTest, OpenShowsTheCounterAndClosedHidesItBothWritingCoinOne) {
    auto& root = Templates::Instantiate("Prefabs/CoinsPanel");
    host.Step(0.02);
    auto* panel = root.Get<CoinsPanel>();
    ASSERT_EQ(CoinsPanel::instance.Get(), panel);
    auto* graph = panel->Child->Get<MotionGraph>();
    EXPECT_FALSE(panel->Child->IsActive());

    panel->Active(true);
    host.Step(0.02);
    EXPECT_TRUE(panel->Child->IsActive());
    EXPECT_EQ(graph->IntParam("coin"), 1);
    EXPECT_EQ(graph->StateName(), "Shown");
    EXPECT_EQ(panel->Child->FindChild("CoinsText")->Get<UiText>()->Text(), "50");
    Player::Instance().Coins(45);
    EXPECT_EQ(panel->Child->FindChild("CoinsText")->Get<UiText>()->Text(), "45")
        << "its counter needs no energy labels";

    // The parameter is still 1 from opening, so it is zeroed first. Without this the last
    // expectation would pass even if closing wrote nothing.
    graph->SetIntParam("coin", 0);
    panel->Active(false);
    EXPECT_FALSE(panel->Child->IsActive());
    EXPECT_EQ(graph->IntParam("coin"), 1);
}

TEST_F(CoinsPanelTest, InfoPanelLoadShowsItsBodyWithTheTexts) {
    auto& root = Templates::Instantiate("Prefabs/UIInfoPanel");
    host.Step(0.02);
    auto* panel = root.Get<UIInfoPanel>();
    panel->Load("Body text", "Header text");
    EXPECT_TRUE(root.Child(0).IsActive());
    EXPECT_EQ(panel->text->Text(), "Body text");
    EXPECT_EQ(panel->header->Text(), "Header text");

    // With the header label destroyed, Load must still fill in the body text instead of failing on
    // the missing label.
    panel->header->GetObject().Destroy();
    host.Step(0.02);
    panel->Load("Only text", "ignored");
    EXPECT_EQ(panel->text->Text(), "Only text");
}

} // namespace
