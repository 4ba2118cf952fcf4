/*
 * Tests cycling through the registered languages, by button click and by the static calls. A
 * switch makes the next language current, hands it to the language store and shows the active say
 * dialog's line again in that language. Most dialog tests trace a command placed after the line,
 * so they can tell that the switch itself did not advance the story.
 */
#include "shell/settings/Button_localization.h"

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "story/runtime/SayFixture.h"

namespace {

using engine::Localization;

// The say dialog of SayFixture and three languages; English is current.
class Button_localizationTest : public SayFixture {
protected:
    Button_localizationTest() {
        // English has no entries, so its texts are the keys themselves. Registering it first also
        // puts it at index 0 of the language list.
        Localization::SetLanguageEntries("English", {});
        Localization::SetLanguageEntries(
            "Russian", {{"Anna", "Анна"},
                        {"Morning.{audio=knock}", "Утро.{audio=knock}"},
                        {"A long line that takes a while to type out.", "Длинная строка, которую долго печатать."}});
        Localization::SetLanguageEntries("German", {{"Anna", "Anna"}});
        Localization::SetLanguage("English");
        // Installed after the initial SetLanguage, so that choice is not recorded and the list
        // holds just the switches made by a test.
        Localization::SetLanguageStore([this](const std::string& language) { stored.push_back(language); });
    }

    std::vector<std::string> stored;
};

TEST_F(Button_localizationTest, EachClickMakesTheNextLanguageCurrentAndAfterTheLastTheFirst) {
    auto& object = host.CreateObject("Language");
    auto& button = object.Add<engine::UiButton>();
    auto& languages = object.Add<Button_localization>();
    StepFrames(1);
    EXPECT_EQ(languages.Languages, (std::vector<std::string>{"English", "Russian", "German"}));
    EXPECT_EQ(languages.i, 0);
    // Starting from index 0, four clicks give the indexes 1, 2, 0 and 1, so the wrap after German
    // and the step following it are both covered.
    for (const char* expected : {"Russian", "German", "English", "Russian"}) {
        ASSERT_TRUE(button.Click());
        EXPECT_EQ(Localization::CurrentLanguage(), expected);
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"Russian", "German", "English", "Russian"})) << "each switch is kept";
}

TEST_F(Button_localizationTest, TheStepFromAnyIndex) {
    const std::vector<std::string> one{"English"};
    const std::vector<std::string> two{"English", "Russian"};
    // Each row gives a list, the index before and after the step, and the language expected to be
    // current. From 0 in a list of two the step goes to 1; from 1 it wraps to 0. Indexes outside
    // the list, such as 7 or -4, also lead to 0.
    const struct {
        const char* what;
        std::vector<std::string> languages;
        int from, to;
        std::string current;
    } cases[] = {
        {"one language is chosen again", one, 0, 0, "English"},
        {"the current language missing from the list: the first", two, -1, 0, "English"},
        {"the next", two, 0, 1, "Russian"},
        {"after the last, the first", two, 1, 0, "English"},
        {"an index past the list: the first", two, 7, 0, "English"},
        {"an index below -1: the first", two, -4, 0, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // German is in neither list, so the expected language can only become current through the
        // switch, even where the index stays at 0.
        Localization::SetLanguage("German");
        int i = c.from;
        Button_localization::Switch(c.languages, i);
        EXPECT_EQ(i, c.to);
        EXPECT_EQ(Localization::CurrentLanguage(), c.current);
    }
    int i = 0;
    stored.clear();
    // An empty list must leave the index alone and store nothing; a wrap by the list's size would
    // have no valid result here.
    Button_localization::Switch({}, i); // nothing to step through
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(stored.empty());
}

TEST_F(Button_localizationTest, TheActiveSayDialogShowsItsLineAgainInTheNewLanguage) {
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& block = flowchart->AddBlock("Main");
    // The translation is keyed by the raw line including its tag, so showing it again needs the
    // original text, not the "Morning." on screen.
    Line(block, "Morning.{audio=knock}", &anna);
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    // Sixty frames let the short line finish typing, so the switch meets a line that is complete
    // and waiting.
    StepFrames(60);
    ASSERT_EQ(Shown(), "Morning.");
    ASSERT_EQ(dialog->nameText->Text(), "Anna");

    EXPECT_EQ(Button_localization::SwitchToNext(), "Russian");
    EXPECT_EQ(Shown(), "Утро.") << "the tag is no text to show";
    // Visible gives -1 when the whole text is shown; a line still being typed gives another value,
    // as the next test asserts.
    EXPECT_EQ(Visible(), -1);
    EXPECT_EQ(dialog->nameText->Text(), "Анна");
    StepFrames(5);
    // The journal gets "after" once the next command runs, so an empty journal means the block is
    // still held at the line.
    EXPECT_TRUE(journal.empty()) << "the line still waits for its tap";
    Tap();
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(Button_localizationTest, ALineBeingTypedIsShownWholeInTheNewLanguageAndStillWaitsForItsTap) {
    auto& block = flowchart->AddBlock("Main");
    Line(block, "A long line that takes a while to type out.");
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    // Three frames are too few for this long line, so the switch lands in the middle of typing.
    StepFrames(3);
    ASSERT_TRUE(dialog->writer->IsWriting());
    ASSERT_NE(Visible(), -1);

    Button_localization::SwitchToNext();
    StepFrames(2);
    EXPECT_EQ(Shown(), "Длинная строка, которую долго печатать.");
    EXPECT_EQ(Visible(), -1);
    EXPECT_FALSE(dialog->writer->IsWriting());
    // Thirty more frames pass to show that cutting the typing short did not release the line by
    // itself.
    StepFrames(30);
    EXPECT_TRUE(journal.empty());
    Tap();
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(Button_localizationTest, ADialogThatIsNotShownIsLeftAlone) {
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Morning.{audio=knock}");
    flowchart->ExecuteBlock(&block);
    StepFrames(60);
    // The dialog is hidden with its line already typed. The language still changes, but the hidden
    // text keeps the old wording.
    dialog->GetObject().Activate(false);
    Button_localization::SwitchToNext();
    EXPECT_EQ(Localization::CurrentLanguage(), "Russian");
    EXPECT_EQ(Shown(), "Morning.");
}

} // namespace
