/*
 * Checks a background part that chooses its picture by a saved variable: the value is compared
 * with its entries, ignoring case, and no value or no match leaves it without a picture. The part
 * reads the value when it starts; a later change shows only after SetBackground, called directly
 * or through the refresh command in a block.
 */
#include "story/runtime/views/CustomBackground.h"

#include "story/assets/current/Story.h"
#include "story/runtime/SceneFixture.h"
#include "story/runtime/views/SetCustomBackgroundCommand.h"

using namespace Quillon;

namespace {

class CustomBackgroundTest : public SceneFixture {
protected:
    // Expects a template with a Picture descendant that carries the part, as Room has. The
    // reference points into the current copy, so it is good only until another background is set.
    CustomBackground& Shown(const std::string& name) {
        holder->SetBackgroung(name);
        StepFrames(1); // the copy starts
        return *holder->CurrentBack->FindDescendant("Picture")->Get<CustomBackground>();
    }
    // Null stands for both a missing renderer and a renderer without a sprite.
    static const engine::Sprite* Picture(CustomBackground& c) { return c.image ? c.image->sprite.get() : nullptr; }
    void RunRefresh() {
        Block& block = flowchart->AddBlock("Refresh");
        block.AddCommand<SetCustomBackgroundCommand>();
        block.AddCommand<TraceCommand>(journal, "next");
        ASSERT_TRUE(flowchart->ExecuteBlock(&block));
    }
};

TEST_F(CustomBackgroundTest, ShowsTheEntryOfTheSavedValueIgnoringCase) {
    // Set before the copy is shown, because the first picture is chosen at start.
    SerializedVariable::SetValue("Mood", "Light", "Quillon.StringVariable", Story::RunningVariables());
    auto& custom = Shown("Room");
    EXPECT_EQ(Picture(custom), light.get()) << "its own renderer, taken at start";
    EXPECT_TRUE(log.Contains(common::LogLevel::Warning, "Mood : Light - Quillon.StringVariable"));

    SerializedVariable::SetValue("Mood", "Blue", "Quillon.StringVariable", Story::RunningVariables());
    // The new entry is lower case and the saved value is not, so this match also relies on
    // ignoring case.
    custom.backgrounds.push_back({"blue", park, {}});
    custom.SetBackground();
    EXPECT_EQ(Picture(custom), park.get());
}

TEST_F(CustomBackgroundTest, NoValueOrNoMatchShowsNoPicture) {
    auto& custom = Shown("Room");
    EXPECT_EQ(Picture(custom), nullptr);
    SerializedVariable::SetValue("Mood", "Grey", "Quillon.StringVariable", Story::RunningVariables());
    custom.SetBackground();
    EXPECT_EQ(Picture(custom), nullptr);
    // The value is read correctly, so the empty picture above comes from having no entry for it.
    EXPECT_EQ(custom.GetVariableValue(&Data()), "Grey");
    EXPECT_EQ(custom.GetVariableValue(nullptr), "");
}

TEST_F(CustomBackgroundTest, TheRefreshCommandUpdatesEveryActiveOneAndGoesOn) {
    RunRefresh();
    EXPECT_EQ(journal, std::vector<std::string>{"next"}) << "no custom background at all";
    EXPECT_FALSE(log.Contains("SetBackground"));

    auto& custom = Shown("Room");
    // Changed after the copy has started, so only the command can bring up the dark picture.
    SerializedVariable::SetValue("Mood", "dark", "Quillon.StringVariable", Story::RunningVariables());
    journal.clear();
    RunRefresh();
    EXPECT_EQ(Picture(custom), dark.get());
    // The log covers both runs, and the first one added nothing, so the single entry belongs to
    // the copy on screen.
    EXPECT_EQ(log.Count("SetBackground"), 1) << "the template under the inactive holder is passed over";
    EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

} // namespace
