/*
 * Feeds InputMapper lines of text as a player would type them, then checks the immediate answer
 * and the later effect. Apply() reads the current screen into a View and hands it to the mapper
 * with the line; the Result comes back at once, while a press, tap, bound key or text waits until
 * StepFrames() runs a frame. The callbacks write to a shared journal, so a test can tell what ran
 * and in which frame. Numbers refer to the View passed with the line, so opening or closing the
 * dialog changes what a digit means.
 */
#include "engine/frontend/InputMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frontend/SampleScreen.h"
#include "engine/frontend/ViewReader.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiSlider.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

using Outcome = InputMapper::Outcome;

class InputMapperTest : public EngineTest {
protected:
    // The callbacks run inside StepFrames(), so an entry such as "cancel@2" means Cancel was
    // clicked while FrameCount() was 2.
    InputMapperTest() : sample(host), mapper(host) {
        sample.ok->AddClickAction([this] { journal.push_back("ok@" + std::to_string(host.FrameCount())); });
        sample.cancel->AddClickAction([this] { journal.push_back("cancel@" + std::to_string(host.FrameCount())); });
        sample.play->AddClickAction([this] { journal.push_back("play@" + std::to_string(host.FrameCount())); });
        mapper.Tapped().Subscribe([this] { journal.push_back("tap@" + std::to_string(host.FrameCount())); });
    }
    // Takes a new View for each line, so numbers match the interface at that moment. The field
    // picked earlier is passed to the reader, so the view can tell where typed text goes. Tests
    // that need an outdated view call mapper.Apply() themselves.
    InputMapper::Result Apply(const std::string& line) {
        ViewOptions options;
        options.focusedInput = mapper.FocusedInput();
        return mapper.Apply(line, ViewReader::Read(host, options));
    }

    SampleScreen sample;
    InputMapper mapper;
    std::vector<std::string> journal;
};

TEST_F(InputMapperTest, ANumberClicksThatButtonInTheNextFramesInputPhase) {
    StepFrames(1);
    const auto result = Apply("2");
    EXPECT_EQ(result.outcome, Outcome::Queued);
    EXPECT_EQ(result.message, "pressed [2] Cancel");
    EXPECT_TRUE(journal.empty()); // nothing runs outside the frame loop
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel@2"}));

    // While the dialog is open only OK and Cancel have numbers, 1 and 2. Once it closes, Password
    // becomes 1 and Play 2, so the same digit presses Play. Spaces around the digit are ignored.
    EXPECT_EQ(Apply(" 4 ").message, "there is no [4]") << "the dialog covers Play";
    sample.dialog->Activate(false);
    EXPECT_EQ(Apply(" 2 ").outcome, Outcome::Queued);
    StepFrames(1);
    EXPECT_EQ(journal.back(), "play@3");
}

TEST_F(InputMapperTest, EnterAndSpaceTap) {
    for (const char* line : {"", " ", "\r\n"}) EXPECT_EQ(Apply(line).message, "tap") << "[" << line << "]";
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    // Taps queued for one frame are not merged: three lines give three entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"tap@1", "tap@1", "tap@1"}));
}

TEST_F(InputMapperTest, APressOnAButtonThatCannotBeUsedByItsFrameIsDropped) {
    LogCapture log;
    // One view serves both commands, so 1 and 2 mean OK and Cancel whatever changes afterwards.
    // Whether a button can be used is checked again when the press lands, and the log can still
    // name Cancel after Destroy().
    const View seen = ViewReader::Read(host);
    mapper.Apply("1", seen);
    mapper.Apply("2", seen);
    // Between the commands and the frame they land in:
    sample.ok->interactable = false;
    sample.cancel->GetObject().Destroy();
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Mentions("[1] OK can no longer be used"));
    EXPECT_TRUE(log.Mentions("[2] Cancel can no longer be used"));

    // Play was free to press when seen; a dialog that opens before the press lands covers it.
    sample.dialog->Activate(false);
    mapper.Apply("2", ViewReader::Read(host));
    sample.dialog->Activate(true);
    // OK is usable again, so the empty journal also shows that the press was not passed on to the
    // dialog's own button.
    sample.ok->interactable = true;
    StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "nothing beneath the dialog was pressed";
    EXPECT_TRUE(log.Mentions("[2] Play can no longer be used"));
}

TEST_F(InputMapperTest, TypingGoesToTheFocusedFieldAndNeverEchoesAMaskedOne) {
    std::vector<std::string> changes;
    sample.password->ValueChanged().Subscribe([&](const std::string& text) { changes.push_back(text); });
    std::vector<std::string> submitted;
    sample.password->Submitted().Subscribe([&](const std::string& text) { submitted.push_back(text); });
    sample.dialog->Activate(false);

    // No field was picked first: a line that is neither a number nor a key goes to the one visible
    // field. The answer leaves the text out because the field is masked.
    auto result = Apply("open sesame");
    EXPECT_EQ(result.outcome, Outcome::Queued);
    EXPECT_EQ(result.message, "typed into Password");
    StepFrames(1);
    EXPECT_EQ(sample.password->Text(), "open sesame");

    result = Apply("'quit"); // a word that is also a key
    EXPECT_EQ(result.message.find("quit"), std::string::npos);
    // Runs after the text queued just before it in the same frame, so "quit" is submitted and not
    // "open sesame".
    Apply("submit");
    StepFrames(1);
    EXPECT_EQ(submitted, (std::vector<std::string>{"quit"}));

    Apply("1 n3w \xC3\xA9"); // picks the field and types into it
    Apply("clear");
    StepFrames(1);
    // Each typed line replaces the whole text instead of adding to it, and changes made within one
    // frame are reported in order; "clear" gives the final empty entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"open sesame", "quit", "n3w \xC3\xA9", ""}));

    sample.password->SetContentType(UiInput::ContentType::Standard);
    EXPECT_EQ(Apply("1").outcome, Outcome::Focused);
    EXPECT_EQ(Apply("bob").message, "typed \"bob\" into Password");
}

TEST_F(InputMapperTest, TheLineAfterAFieldIsPickedIsItsTextWhateverItReadsAndIsEchoedEscaped) {
    sample.dialog->Activate(false);
    sample.password->SetContentType(UiInput::ContentType::Standard);
    EXPECT_EQ(Apply("1").outcome, Outcome::Focused);
    EXPECT_EQ(Apply("2").message, "typed \"2\" into Password") << "not a press of [2]";
    // The "2" above used up the first pick, so the field has to be picked again before "quit"
    // counts as text.
    EXPECT_EQ(Apply("1").outcome, Outcome::Focused);
    EXPECT_EQ(Apply("quit").message, "typed \"quit\" into Password");
    EXPECT_EQ(Apply("quit").outcome, Outcome::Quit) << "only the line right after the pick";
    // Control characters typed into a field cannot steer the terminal through the echo.
    EXPECT_EQ(Apply("1 a\x1b[2Jb\xC2\x85").message, "typed \"a\\x1b[2Jb\\u0085\" into Password");
    // Three texts are waiting here and run in order, so the last one stays in the field.
    StepFrames(1);
    EXPECT_EQ(sample.password->Text(), "a\x1b[2Jb\xC2\x85") << "the field holds what was typed";
}

TEST_F(InputMapperTest, NamedKeysAndRefusals) {
    int backs = 0;
    mapper.BindKey("back", "close the dialog or go back", [&] { ++backs; });
    EXPECT_EQ(Apply("back").outcome, Outcome::Queued);
    EXPECT_EQ(backs, 0);
    StepFrames(1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Apply("quit").outcome, Outcome::Quit);
    const auto help = Apply("help");
    EXPECT_EQ(help.outcome, Outcome::Help);
    EXPECT_NE(help.message.find("  back       close the dialog or go back\n"), std::string::npos) << help.message;

    EXPECT_EQ(Apply("9").message, "there is no [9]");
    // Numbers start at 1; 0 is what an element without a number carries.
    EXPECT_EQ(Apply("0").outcome, Outcome::Rejected);
    EXPECT_EQ(Apply("1 5").message, "[1] takes no value");

    sample.password->GetObject().Activate(false); // no field to type into now
    EXPECT_EQ(Apply("submit").outcome, Outcome::Rejected);
    // With a field to type into, this word would become its text, as "open sesame" does above.
    EXPECT_EQ(Apply("dance").message, "unknown command \"dance\" (help lists the keys)");
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputMapperTest, SlidersAndListsTakeAValue) {
    auto& root = host.CreateObject("Settings");
    auto& volumeObject = host.CreateObject("Volume", &root);
    // A control with nothing visible gets no number, so each one here needs an image.
    volumeObject.Add<UiImage>();
    auto& volume = volumeObject.Add<UiSlider>();
    auto& languageObject = host.CreateObject("Language", &root);
    languageObject.Add<UiImage>();
    auto& language = languageObject.Add<UiDropdown>();
    language.SetOptions({{"English", nullptr}, {"Русский", nullptr}});
    // Hiding the sample leaves Volume as 1 and Language as 2.
    sample.canvas->Activate(false);

    EXPECT_EQ(Apply("1 0.75").message, "set Volume to 0.75");
    EXPECT_EQ(Apply("2 2").message, "chose option 2 of Language");
    EXPECT_EQ(Apply("2 3").outcome, Outcome::Rejected);
    EXPECT_EQ(Apply("1 loud").outcome, Outcome::Rejected);
    // "nan" can parse as a float, so it needs refusing separately from words such as "loud".
    EXPECT_EQ(Apply("1 nan").outcome, Outcome::Rejected);
    StepFrames(1);
    EXPECT_EQ(volume.Value(), 0.75f);
    // Options are typed counting from 1 but stored counting from 0, so "2 2" gives Value() 1.
    EXPECT_EQ(language.Value(), 1);
}

TEST_F(InputMapperTest, ActionsQueuedByAMapperThatIsGoneDoNothing) {
    {
        // Destroyed at the end of this block, after queueing a tap and a key but before the frame
        // that would run them. Those actions must not reach the mapper once it is gone.
        InputMapper brief(host);
        brief.Tapped().Subscribe([&] { journal.push_back("late tap"); });
        brief.BindKey("back", "", [&] { journal.push_back("late back"); });
        const View view = ViewReader::Read(host);
        brief.Apply("", view);
        brief.Apply("back", view);
    }
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
}

} // namespace
