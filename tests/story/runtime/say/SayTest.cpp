/*
 * Runs say lines in flowchart blocks and checks what the dialog shows, who speaks, how the box is
 * laid out and what gets saved. A test adds its lines, executes the block, steps a frame so that
 * the first line appears, and then taps to end each line and reach the next. The language, the
 * active custom tags and the player's text setting reach a line without being passed to it, so
 * they have to be set before the line is shown. Text is instant unless a test turns that off,
 * which adds typing and fades.
 */
#include <gtest/gtest.h>

#include "engine/frontend/ViewReader.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "flowchart/FrameworkCommands.h"
#include "story/runtime/SayFixture.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/say/SpaceRect.h"

namespace {

using Quillon::CustomTag;
using Quillon::Say;

class SayTest : public SayFixture {
protected:
    // With instant text a single tap ends a line. With typed text the first tap completes the line
    // and a second one ends it, so the taps in these tests depend on this setting.
    SayTest() { Player::PlayerData().instantText = true; }
};

TEST_F(SayTest, EveryLineWritesItsSavePointAndSendsItsStory) {
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& block = flowchart->AddBlock("Main");
    std::vector<int> ids;
    // The save point holds a command's item id and not its position in the block, so the ids are
    // collected as the lines are made.
    for (const char* text : {"One", "Two", "Three"}) ids.push_back(Line(block, text, &anna).ItemId());
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    // Each pass looks at one line while it is on screen and taps only at the end. The write count
    // has to be i + 1, so one write per line: a missing or doubled write shows at the line that
    // caused it.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Data().savedBlock, "Main");
        EXPECT_EQ(Data().savedCommand, ids[i]);
        EXPECT_EQ(StoriesWrites(), i + 1);
        // The tree is taken anew for each line, since the stored story changes with it. The
        // reference below points into this local copy and is good for this pass only.
        const auto tree = cloud.scripted->Tree();
        const auto& stored = tree["users"]["u1"]["Stories"]["QY_Cover"];
        EXPECT_EQ(stored["Slots"][0]["Data"]["savedCommand"], ids[i]) << stored.dump();
        Tap();
    }
    EXPECT_FALSE(block.IsExecuting());
    EXPECT_EQ(cloud.db->WritesAt("users/u1").size(), 0u) << "a line sends its story, not the whole record";
}

TEST_F(SayTest, ALineWithoutASpeakerHidesTheNameAndPortraitAndGoesOnAfterTheTap) {
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Hello", &anna);
    Line(block, "Choose wisely");
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_TRUE(dialog->nameObject->IsActive());
    // Makes sure there was a portrait to hide; without this the check after the tap could pass on
    // a dialog that never showed one.
    EXPECT_TRUE(dialog->dialogElements->raceImage->sprite != nullptr);
    Tap();
    StepFrames(1);
    EXPECT_EQ(Shown(), "Choose wisely");
    EXPECT_FALSE(dialog->nameObject->IsActive());
    EXPECT_FALSE(dialog->dialogElements->raceImage->IsShown()) << "no portrait for a line without a speaker";
    EXPECT_EQ(Quillon::SayDialog::SpeakingCharacter(), nullptr);
    // The line without a speaker still waits for its own tap: the trace behind it has not run yet.
    EXPECT_TRUE(journal.empty());
    Tap();
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(SayTest, TheNameIsTranslatedAndThePortraitDrawnUnlessItIsTheSilhouette) {
    engine::Localization::SetLanguageEntries("English", {{"Anna_name", "Anna Ivanova"}});
    engine::Localization::SetLanguage("English");
    auto& anna = MakeCharacter("Anna", "Anna_name");
    anna.nameColor = {1, 0, 0, 1};
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Hi", &anna);
    auto& hidden = Line(block, "Who is there?", &anna);
    auto shadow = std::make_shared<engine::Sprite>();
    shadow->name = "shadow";
    hidden.Portrait(shadow);
    // The silhouette is recognised by the sprite's name, which here equals the speaker's
    // silhouetteId. The second line has the same speaker as the first, so it is the sprite that
    // hides the portrait.
    anna.silhouetteId = "shadow";
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    // The label holds the translated name while characterNameKey keeps the key, so the name can be
    // translated again later.
    EXPECT_EQ(dialog->nameText->Text(), "Anna Ivanova");
    EXPECT_EQ(dialog->nameText->colour, (engine::Colour{1, 0, 0, 1}));
    EXPECT_EQ(dialog->characterNameKey, "Anna_name");
    EXPECT_TRUE(log.Contains("show ch Anna"));
    ASSERT_TRUE(dialog->dialogElements->raceImage->sprite);
    EXPECT_EQ(dialog->dialogElements->raceImage->sprite->name, "Anna_portrait");
    Tap();
    StepFrames(1);
    EXPECT_TRUE(log.Contains("CDE EMPTY"));
    EXPECT_FALSE(dialog->dialogElements->raceImage->IsShown());
}

// When a line ends, what follows in the block decides about the dialog. It goes off before another
// speaker, the listed commands or the end of the block, and is rebuilt in place for the same
// speaker. Before a menu it does neither, and a comment is looked past to the line behind it.
TEST_F(SayTest, LookAheadDecidesWhetherTheDialogStays) {
    struct Case {
        std::string next; // "" for the end of the block
        bool off;
        bool rebuilt;
    };
    const std::vector<Case> cases{
        {"same speaker", false, true},
        {"other speaker", true, false},
        {"SetBackground", true, false},
        {"GetItemCommand", true, false},
        {"ChoiceMenuCommand", true, false},
        {"FadeToView", true, false},
        {"FlashBackEffect", true, false},
        {"Menu", false, false},
        {"comment, then same speaker", false, true},
        {"", true, false},
    };
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& boris = MakeCharacter("Boris", "Boris");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        auto& block = flowchart->AddBlock("Case " + c.next);
        Line(block, "First line", &anna);
        if (c.next == "same speaker") Line(block, "Next", &anna);
        else if (c.next == "other speaker") Line(block, "Next", &boris);
        else if (c.next == "comment, then same speaker") {
            block.AddCommand<Quillon::Comment>();
            Line(block, "Next", &anna);
        } else if (!c.next.empty()) {
            // The look-ahead needs just the name of the command, so a placeholder under that name
            // is enough. This branch takes the names left over and has to stay behind the ones
            // that build real lines.
            auto& stand = flowchartObject->Add<Quillon::PlaceholderCommand>(c.next);
            block.Adopt(stand);
        }
        flowchart->ExecuteBlock(&block);
        StepFrames(1);
        // Cleared after the first line is on screen, so the messages checked below come from the
        // tap that ends it.
        log.Clear();
        Tap();
        EXPECT_EQ(log.Contains("im off"), c.off);
        EXPECT_EQ(log.Contains("Update content : SayDialog"), c.rebuilt);
        // Ends whatever the case left running and gives it ten frames to settle, so that it does
        // not reach into the next case.
        flowchart->StopAllBlocks();
        StepFrames(10);
    }
}

TEST_F(SayTest, ALineBeforeAMenuMakesRoomForTheOptions) {
    auto& space = host.CreateObject("Space", &dialog->GetObject().Child(0)).Add<SpaceRect>();
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Pick one");
    block.Adopt(flowchartObject->Add<Quillon::PlaceholderCommand>("Menu"));
    Line(block, "Then this");
    // Gives "Then this" an ordinary line to look ahead to, so its end is neither a menu nor the
    // end of the block.
    Line(block, "And this");
    StepFrames(1);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    // The space is switched off while the line before the menu shows, and comes back with the next
    // line, which has no menu behind it.
    EXPECT_TRUE(space._isOff);
    Tap();
    StepFrames(1);
    EXPECT_FALSE(space._isOff);
}

TEST_F(SayTest, ShortLinesAreCentredCountingCharactersNotBytes) {
    struct Case {
        std::string text;
        engine::UiText::Alignment alignment;
    };
    using A = engine::UiText::Alignment;
    // The limit lies between 28 and 29 characters, tested in both alphabets. Counting bytes would
    // put the first row at 49 and align it left; counting the tags of the last row would add 7 and
    // do the same.
    const std::vector<Case> cases{
        {"Привет, как дела? Всё хорош.", A::MiddleCenter}, // 28 characters, 49 bytes
        {"Привет, как дела? Всё хорошо.", A::MiddleLeft},  // 29 characters
        {"A line of twenty-eight chars", A::MiddleCenter},        {"A line of twenty-nine chars!!", A::MiddleLeft},
        {"{b}Привет, как дела? Всё хорош.{/b}", A::MiddleCenter}, // tags are not characters
    };
    auto& block = flowchart->AddBlock("Main");
    for (const auto& c : cases) Line(block, c.text);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    // Walks the cases in the order in which their lines were added, with one tap for each, so that
    // case and shown line stay in step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dialog->storyText->alignment, c.alignment);
        Tap();
        StepFrames(1);
    }
}

TEST_F(SayTest, TextIsNormalisedToOneLine) {
    auto& block = flowchart->AddBlock("Main");
    // The line break and the no-break space, written as its two UTF-8 bytes, each become a plain
    // space, and the blanks at both ends go.
    Line(block, "  First\nsecond\xC2\xA0third \n");
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_EQ(Shown(), "First second third");
}

TEST_F(SayTest, TheAuthoredKeyIsKeptSoALanguageSwitchTranslatesAgain) {
    engine::Localization::SetLanguageEntries("English", {{"line.1", "Good morning"}});
    engine::Localization::SetLanguageEntries("Russian", {{"line.1", "Доброе утро"}});
    engine::Localization::SetLanguage("English");
    auto& block = flowchart->AddBlock("Main");
    auto& say = Line(block, "line.1");
    Line(block, "next");
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_EQ(Shown(), "Good morning");
    EXPECT_EQ(dialog->storyKey, "line.1");
    EXPECT_EQ(say.LocalizationKey(), "line.1");

    engine::Localization::SetLanguage("Russian");
    // Translates the line on screen again from storyKey, without running the command a second
    // time.
    dialog->SayLocalization();
    EXPECT_EQ(Shown(), "Доброе утро");

    // Entering the line again translates from the key, not from the text shown before.
    Tap();
    // The tap has moved the block on to "next", so it is stopped and run again from its first
    // line.
    flowchart->StopAllBlocks();
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_EQ(Shown(), "Доброе утро");
    // storyText now holds the translation, so it cannot serve as the key: looking up "Good
    // morning" in Russian would find nothing. The key is kept apart for this reason.
    EXPECT_EQ(say.storyText, "Доброе утро");
    EXPECT_EQ(say.LocalizationKey(), "line.1");
}

TEST_F(SayTest, ALineShownItsCountOfTimesIsPassedOverButStillSavesThePoint) {
    auto& block = flowchart->AddBlock("Main");
    auto& once = Line(block, "Only once");
    // The count matters only when showAlways is off. With a count of 1 the first run shows the
    // line and the second passes it over.
    once.showAlways = false;
    once.showCount = 1;
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    Tap();
    EXPECT_EQ(journal.size(), 1u);
    // Overwrites the save point with a value that differs from the line's id, so the check below
    // sees what the second run wrote and not what the first one left.
    Data().savedCommand = -5;
    const auto writes = StoriesWrites();
    flowchart->ExecuteBlock(&block);
    EXPECT_EQ(journal.size(), 2u) << "passed over at once";
    EXPECT_EQ(Data().savedCommand, once.ItemId());
    EXPECT_EQ(StoriesWrites(), writes) << "only a line that is shown sends its story";
}

TEST_F(SayTest, WithoutAnyDialogTheLineIsPassedOver) {
    dialog->GetObject().Destroy();
    StepFrames(1);
    // Called once the destroyed dialog is gone, so that the line finds none left to speak through.
    Quillon::SayDialog::CleatDialogs();
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Nobody hears this");
    block.AddCommand<TraceCommand>(journal, "after");
    flowchart->ExecuteBlock(&block);
    // No frame was stepped and nothing was tapped, so the line ended within ExecuteBlock.
    EXPECT_EQ(journal, std::vector<std::string>{"after"});
}

TEST_F(SayTest, AnAuthorsOwnTagsStandForTheirReplacementsInTheLineAndAfterALanguageSwitch) {
    auto tag = [&](const char* start, const char* end, const char* startWith, const char* endWith) -> CustomTag& {
        auto& t = host.CreateObject(start).Add<CustomTag>();
        t.tagStartSymbol = start;
        t.tagEndSymbol = end;
        t.replaceTagStartWith = startWith;
        t.replaceTagEndWith = endWith;
        return t;
    };
    tag("{thought}", "{/thought}", "<i>", "</i>");
    tag("{me}", "", "Anna", "");
    tag("{loud}", "{/loud}", "{b}", ""); // no end replacement: the end symbol stays as written
    // Neither this tag nor the next may act, and both would be seen: "is it" stands in the English
    // line, and "Anna?" appears in it once "{me}" is replaced. Either one acting would put "never"
    // on screen.
    tag("is it", "", "never", "").Enable(false);
    tag("Anna?", "", "never", "").GetObject().Activate(false);
    tag("", "", "never", "");
    engine::Localization::SetLanguageEntries("English", {{"line.1", "{me}: {thought}is it {me}?{/thought}"}});
    engine::Localization::SetLanguageEntries("Russian", {{"line.1", "{thought}{me}, это ты?{/thought}"}});
    engine::Localization::SetLanguage("English");
    auto& block = flowchart->AddBlock("Main");
    Line(block, "line.1");
    Line(block, "{loud}Wait{/loud}");
    // The tags start in this frame, before the block runs, and the one without a start symbol is
    // reported then.
    StepFrames(1);
    EXPECT_TRUE(log.Contains("CustomTag on  has no start symbol; it replaces nothing"));
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_EQ(Shown(), "Anna: <i>is it Anna?</i>");
    // The reader's text marks italics with underscores in place of the tags.
    EXPECT_EQ(engine::ViewReader::ReadableText(*dialog->storyText), "Anna: _is it Anna?_");

    engine::Localization::SetLanguage("Russian");
    dialog->SayLocalization();
    EXPECT_EQ(Shown(), "<i>Anna, это ты?</i>");

    Tap();
    StepFrames(1);
    // "{loud}" turns into "{b}", which is then read as the dialog's own bold tag, so replacement
    // comes before the parsing of tags. "{/loud}" has no replacement, reaches the parser as it is
    // and is reported as unknown.
    EXPECT_EQ(Shown(), "<b>WaitInvalid text tag /loud");
}

TEST_F(SayTest, ATagCountsFromItsEnablingUntilItIsDisabledOrItsObjectGoes) {
    EXPECT_EQ(CustomTag::ReplaceActiveTags("{me}"), "{me}");
    auto& tag = host.CreateObject("Tags").Add<CustomTag>();
    tag.tagStartSymbol = "{me}";
    tag.replaceTagStartWith = "Anna";
    // No frame lies between adding the tag and this call, so it counts at once. Its symbols were
    // set after it was added, so they are read at the time of replacing.
    EXPECT_EQ(CustomTag::ReplaceActiveTags("{me}"), "Anna");
    tag.Enable(false);
    EXPECT_EQ(CustomTag::ReplaceActiveTags("{me}"), "{me}");
    tag.Enable(true);
    auto& other = host.CreateObject("More").Add<CustomTag>();
    other.tagStartSymbol = "{you}";
    other.replaceTagStartWith = "Mark";
    EXPECT_EQ(CustomTag::ReplaceActiveTags("{me}, {you}"), "Anna, Mark");
    tag.GetObject().Destroy();
    // The destroyed object goes with this frame. The other tag has to keep working, so the removal
    // may take out just the one that left.
    StepFrames(1);
    EXPECT_EQ(CustomTag::ReplaceActiveTags("{me}, {you}"), "{me}, Mark");
}

TEST_F(SayTest, TheSameSpeakersNextLineSizesTheBoxByWhatItShowsNotByItsTags) {
    auto& thought = host.CreateObject("Tags").Add<CustomTag>();
    thought.tagStartSymbol = "{thought}";
    thought.tagEndSymbol = "{/thought}";
    thought.replaceTagStartWith = "<i>";
    thought.replaceTagEndWith = "</i>";
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Hi", &anna);
    // 35 glyphs shown: one line of the 43 the box holds; as written it would take two.
    Line(block, "{thought}Forty characters, give or take{w=0.1} some{/thought}", &anna);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    auto* box = dialog->GetObject().Child(0).Child(0).Get<engine::UiRect>();
    // Measured while "Hi" is shown, which makes it the height of a single line.
    const float before = box->size.y;
    Tap();
    // Thirty frames give a resize time to finish, so the height compared below is the final one.
    StepFrames(30);
    EXPECT_FLOAT_EQ(box->size.y, before);
    EXPECT_EQ(engine::ViewReader::ReadableText(*dialog->storyText), "_Forty characters, give or take some_");
}

TEST_F(SayTest, WithInstantTextALineShowsWholeAtOnceAndTheEndingTapShowsTheNextInItsFrame) {
    auto& block = flowchart->AddBlock("Main");
    Line(block, "First line.");
    Line(block, "Second,{w=1} line.");
    Line(block, "Third.");
    // The dialog starts transparent and switched off, so the first line has to bring it up by
    // itself, and at full opacity within one frame.
    dialog->canvasGroup->SetAlpha(0);
    dialog->SetActive(false);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_EQ(Shown(), "First line.");
    // -1 means that no limit is set on the visible characters, so the whole line shows.
    EXPECT_EQ(Visible(), -1);
    EXPECT_FLOAT_EQ(dialog->canvasGroup->Alpha(), 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "no fade to step";
    EXPECT_TRUE(dialog->writer->IsWaitingForInput());

    // Frames without a tap leave the line waiting.
    StepFrames(5);
    EXPECT_EQ(Shown(), "First line.");

    // Two fingers taking turns: a new press every frame.
    int finger = 0;
    // The second line contains a one-second wait tag, yet it has to stand there whole in the frame
    // of the tap: with instant text such waits take no time.
    for (const char* next : {"Second, line.", "Third."}) {
        SCOPED_TRACE(next);
        engine::InputState::QueueTap(10, 10, finger++);
        StepFrames(1);
        EXPECT_EQ(Shown(), next) << "the next line shows in the frame of the tap";
        EXPECT_EQ(Visible(), -1);
        EXPECT_FLOAT_EQ(dialog->storyText->colour.a, 1);
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    }
    // The press that ended a line does not end the next one too: that takes a new press.
    StepFrames(1);
    EXPECT_TRUE(block.IsExecuting());
    engine::InputState::QueueTap(10, 10);
    StepFrames(1);
    EXPECT_FALSE(block.IsExecuting());
}

TEST_F(SayTest, WithTypewriterTextALineFadesInTypesAndTheNextStartsAFrameAfterTheEndingTap) {
    // Overrides the constructor's setting before the block runs, so the first line is already
    // typed out.
    Player::PlayerData().instantText = false;
    auto& block = flowchart->AddBlock("Main");
    Line(block, "First line.");
    Line(block, "Second.");
    dialog->canvasGroup->SetAlpha(0);
    dialog->SetActive(false);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    EXPECT_LT(dialog->canvasGroup->Alpha(), 1);
    EXPECT_GT(engine::Tweens::ActiveCount(), 0u) << "the dialog fades in";
    EXPECT_GE(Visible(), 0);
    // "First line." has 11 characters, so anything below that is a line still being typed.
    EXPECT_LT(Visible(), 11) << "typed out, not shown whole";

    Tap(); // completes the line
    EXPECT_EQ(Visible(), -1);
    EXPECT_EQ(Shown(), "First line.");
    engine::InputState::QueueTap(10, 10); // ends it
    StepFrames(1);
    EXPECT_EQ(Shown(), "") << "the resize empties the box; the next line starts with the next frame";
    StepFrames(1);
    EXPECT_EQ(Shown(), "Second.");
    // The text is set in full while none of its characters is visible yet; the typing starts from
    // there.
    EXPECT_EQ(Visible(), 0);
    EXPECT_GT(engine::Tweens::ActiveCount(), 0u) << "the box resizes and the text fades in";
}

TEST_F(SayTest, WithInstantTextTheSameSpeakersNextLineKeepsNameAndPortraitAndTheBoxFitsTheLineShown) {
    auto& anna = MakeCharacter("Anna", "Anna");
    auto& block = flowchart->AddBlock("Main");
    Line(block, "Hi", &anna);
    // Looked ahead at by the first line's end, but passed over: it would take two lines of the box.
    auto& skipped = Line(block, "A line much longer than the forty-three glyphs of one line of the box", &anna);
    // With showAlways off and a count of 0 the line is not shown even once, but it still stands in
    // the block where the look-ahead meets it.
    skipped.showAlways = false;
    skipped.showCount = 0;
    Line(block, "Bye", &anna);
    flowchart->ExecuteBlock(&block);
    StepFrames(1);
    auto* box = dialog->GetObject().Child(0).Child(0).Get<engine::UiRect>();
    // The height with "Hi" in the box. "Bye" needs one line too, so the height has to be the same
    // after the tap.
    const float oneLine = box->size.y;
    engine::InputState::QueueTap(10, 10);
    StepFrames(1);
    EXPECT_EQ(Shown(), "Bye");
    EXPECT_FLOAT_EQ(box->size.y, oneLine) << "sized by the line shown, not by the one passed over";
    // Nothing is being animated, so the height just compared is final and not a step on the way to
    // another.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains("Update content : SayDialog"));
    EXPECT_EQ(dialog->nameText->Text(), "Anna");
    EXPECT_TRUE(dialog->nameObject->IsActive());
    ASSERT_TRUE(dialog->dialogElements->raceImage->sprite);
    EXPECT_EQ(dialog->dialogElements->raceImage->sprite->name, "Anna_portrait");
    // Compares the pointer, so it has to be this very character and not another one with the same
    // name.
    EXPECT_EQ(Quillon::SayDialog::SpeakingCharacter(), &anna);
}

} // namespace
