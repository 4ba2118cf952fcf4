/*
 * Runs note commands in flowchart blocks against a panel with a note template, and learns from a
 * trace command behind the note whether the block went on or waits. Short notes let the block go
 * on and hide by time, while long ones hold it until a tap. The tests step frames of 0.02 s, so
 * frame counts stand for times measured against the 0.2 s fade. The last two tests call the
 * command's own methods and run no block.
 */
#include "story/runtime/say/NotificationCommand.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/WaitUntilMouseClick.h"

using namespace Quillon;

namespace {

// A notification panel with its note template (fades over 0.2 s).
class NotificationCommandTest : public StoryFlowchartFixture {
protected:
    NotificationCommandTest() {
        engine::Object& panelObject = host.CreateObject("Notifications");
        panel = &panelObject.Add<NotificationPanel>();
        engine::Object& info = host.CreateObject("Info", &panelObject);
        info.Add<Notification>().m_fadeDuration = 0.2f;
        info.Activate(false);
        panel->infoNotification = info.GetHandle();
        // This id becomes the middle part of the note's string id, which the last test checks.
        flowchart->localizationId = "QY9";
    }
    // Runs a note and a trace; true when the block went on at once.
    bool Run(const std::string& text, float hideTime = 0) {
        Block& block = flowchart->AddBlock("Note" + std::to_string(flowchart->NextItemId()));
        auto& note = block.AddCommand<NotificationCommand>();
        note.text = text;
        note._hideTime = hideTime;
        block.AddCommand<TraceCommand>(journal, "after");
        journal.clear();
        flowchart->ExecuteBlock(&block);
        // Read straight after the call, before any frame is stepped, so true means the note
        // finished within ExecuteBlock. After false, the same journal shows later when the tap
        // lets the block go on.
        return journal == std::vector<std::string>{"after"};
    }

    NotificationPanel* panel = nullptr;
};

TEST_F(NotificationCommandTest, AShortNoteIsTranslatedGoesOnAtOnceAndHidesAfterItsTime) {
    engine::Localization::SetLanguageEntries("English", {{"QY_Note_Umbrella", "You took the umbrella."}});
    engine::Localization::SetLanguage("English");
    EXPECT_TRUE(Run("QY_Note_Umbrella", 1));
    ASSERT_EQ(panel->Shown().size(), 1u);
    EXPECT_EQ(panel->Shown()[0]->note, "You took the umbrella.");
    // 55 frames are 1.1 s, short of the 1.2 s of fade-in and showing. The 20 frames after them
    // reach 1.5 s, past the 1.4 s at which the fade-out ends.
    StepFrames(55, 0.02); // fade in 0.2 s, shown 1 s
    EXPECT_EQ(panel->Shown().size(), 1u);
    StepFrames(20, 0.02); // and faded out
    EXPECT_TRUE(panel->Shown().empty());
}

TEST_F(NotificationCommandTest, AnEmptyNoteShowsEmptyAndGoesOnAtOnce) {
    EXPECT_TRUE(Run(""));
    ASSERT_EQ(panel->Shown().size(), 1u);
    EXPECT_EQ(panel->Shown()[0]->note, "");
    // 160 frames are 3.2 s, the fade-in plus the default 3 seconds, and the note is still listed.
    // Another 0.4 s takes it past its fade-out.
    StepFrames(160, 0.02); // no hide time: 3 seconds
    EXPECT_EQ(panel->Shown().size(), 1u);
    StepFrames(20, 0.02);
    EXPECT_TRUE(panel->Shown().empty());
}

TEST_F(NotificationCommandTest, ANoteOf180CharactersWaitsForATap) {
    EXPECT_FALSE(Run(std::string(180, 'n')));
    // 170 frames are 3.4 s, so the tap comes after the fade-in and the 3-second minimum. An
    // earlier tap would not count and the note would stay.
    StepFrames(170, 0.02);
    engine::InputState::QueueTap(10, 10);
    StepFrames(2, 0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(panel->Shown().empty());
}

TEST_F(NotificationCommandTest, ALongNoteTakesItsTapThroughTheScenesClickWaiter) {
    engine::Object& waiterObject = host.CreateObject("TapHint");
    engine::Object& hint = host.CreateObject("Hint", &waiterObject);
    auto& waiter = waiterObject.Add<WaitUntilMouseClick>();
    // The hint starts switched off, so finding it active later shows that the waiter turned it on.
    hint.Activate(false);
    EXPECT_FALSE(Run(std::string(200, 'n')));
    StepFrames(5, 0.02);
    engine::InputState::QueueTap(10, 10); // within the first seconds: it does not count
    StepFrames(160, 0.02);                // fade in 0.2 s, then the 3-second minimum
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(hint.IsActiveSelf()) << "the waiter shows its hint once the note may be tapped away";
    engine::InputState::QueueTap(10, 10);
    // Four frames are 0.08 s, less than one fade, so a note that was tapped away leaves the list
    // without a full fade-out.
    StepFrames(4, 0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
    EXPECT_TRUE(panel->Shown().empty());
    EXPECT_FALSE(hint.IsActiveSelf());
    (void)waiter;
}

TEST_F(NotificationCommandTest, WithoutAPanelOrItsTemplateTheNoteIsLostNotTheStory) {
    // First the panel is there without its template, then the panel itself goes. In both cases the
    // block has to go on at once.
    panel->infoNotification = {};
    EXPECT_TRUE(Run("lost"));
    EXPECT_TRUE(log.Mentions("the note cannot be shown"));

    panel->GetObject().Destroy();
    // The frame lets the destruction take effect before the next note looks for a panel.
    StepFrames(1);
    EXPECT_TRUE(Run("nowhere"));
    EXPECT_TRUE(Run("nowhere again"));
    int reports = 0;
    for (const auto& line : log.Lines()) reports += line.text.find("has no notification panel") != std::string::npos;
    EXPECT_EQ(reports, 1) << "reported once";
}

TEST_F(NotificationCommandTest, TheImportersSetterTakesAFirstTextAndClearsOtherwise) {
    NotificationCommand note;
    note.LoadData({std::string("QY_Note_Rain"), 5});
    EXPECT_EQ(note.text, "QY_Note_Rain");
    // Only the first value counts: a number there clears the text even though a string follows it.
    note.LoadData({5, std::string("ignored")});
    EXPECT_EQ(note.text, "");
    // Gives the text a value again, so that the clearing by an empty list can be seen.
    note.text = "kept?";
    note.LoadData({});
    EXPECT_EQ(note.text, "");
}

TEST_F(NotificationCommandTest, ItsTextIsLocalizableUnderItsOwnId) {
    Block& block = flowchart->AddBlock("Main");
    auto& note = block.AddCommand<NotificationCommand>();
    note.SetStandardText("QY_Note_Rain");
    EXPECT_EQ(note.GetStandardText(), "QY_Note_Rain");
    EXPECT_EQ(note.GetSummary(), "QY_Note_Rain");
    // With item id 3, for example, this would be "NOTIFICATION.QY9.3".
    EXPECT_EQ(note.GetStringId(), "NOTIFICATION.QY9." + std::to_string(note.itemId));
}

} // namespace
