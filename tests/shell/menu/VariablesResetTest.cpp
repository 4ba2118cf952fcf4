/*
 * Checks that the rows in the story preview's variable container follow the activity of the panel
 * carrying VariablesReset: activating it brings one row, deactivating it leaves none.
 */
#include "shell/menu/VariablesReset.h"

#include "shell/menu/MenuFixture.h"

class VariablesResetTest : public MenuFixture {};

TEST_F(VariablesResetTest, RowsShowWhileThePanelShowsAndGoWhenItHides) {
    LoadMenu();
    ASSERT_TRUE(Press("Quiet Years"));
    auto& preview = Preview();
    auto& panel = host.CreateObject("VariablesPanel", &preview.GetObject());
    panel.Activate(false);
    panel.Add<VariablesReset>().storyPreview = preview.GetHandle<StoryPreview>();
    preview.ResetVariables();
    StepFrames(1);
    // The container starts empty while the panel is inactive, so the row counted below can only
    // come from the activation.
    ASSERT_TRUE(preview.variableContainer->Children().empty());

    panel.Activate(true);
    EXPECT_EQ(preview.variableContainer->Children().size(), 1u);
    panel.Activate(false);
    StepFrames(1);
    EXPECT_TRUE(preview.variableContainer->Children().empty());
}
