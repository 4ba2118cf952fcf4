/*
 * Checks the writer in two stages: first the static functions that split a line into tokens, count
 * its visible characters and give its final text, then the running writer that types a line into
 * the dialog. In the second stage Write() starts a line as a routine, frames and taps move it on,
 * and done tells that its completion was called, which a stopped or dropped line must not do.
 * Visible() counts the glyphs shown so far and is -1 when all are.
 */
#include <gtest/gtest.h>

#include "story/runtime/SayFixture.h"

namespace {

using Kind = Quillon::Writer::Token::Kind;
using Token = Quillon::Writer::Token;

// hasParam is separate from param so that a tag without a value can be told from one with an empty
// value: {w=1.5} gives true, {w} gives false.
Token T(Kind kind, std::string text = {}, std::string param = {}, bool hasParam = false) {
    return Token{kind, std::move(text), std::move(param), hasParam};
}

TEST(WriterParse, TagsBecomeTokensAndUnknownTagsAreWrittenOut) {
    struct Case {
        std::string text;
        std::vector<Token> tokens;
    };
    // A closing {/s} or {/wp} has the kind of its opening tag and no parameter. An unknown tag is
    // no token of its own: its message joins the words around it, so x{shout}y stays one Words
    // token. Braces that hold nothing or are left open are plain words.
    const std::vector<Case> cases{
        {"Hi {b}you{/b}",
         {T(Kind::Words, "Hi "), T(Kind::Markup, "<b>"), T(Kind::Words, "you"), T(Kind::Markup, "</b>")}},
        {"{color=red}a{/color}",
         {T(Kind::Markup, "<color=red>", "red", true), T(Kind::Words, "a"), T(Kind::Markup, "</color>")}},
        {"a{w=1.5}b{w}", {T(Kind::Words, "a"), T(Kind::Wait, "", "1.5", true), T(Kind::Words, "b"), T(Kind::Wait)}},
        {"{s=10}{/s}{wp=0}{/wp}",
         {T(Kind::Speed, "", "10", true), T(Kind::Speed), T(Kind::PunctuationPause, "", "0", true),
          T(Kind::PunctuationPause)}},
        {"{wi}{wc}{wvo}{c}{x}",
         {T(Kind::WaitInput), T(Kind::WaitInputClear), T(Kind::WaitVoiceOver), T(Kind::Clear), T(Kind::Exit)}},
        {"{punch}{audio=knock}{m=go}",
         {T(Kind::Effect, "punch"), T(Kind::Effect, "audio", "knock", true), T(Kind::Effect, "m", "go", true)}},
        {"{link=w1}word{/link}",
         {T(Kind::Markup, "<link=w1>", "w1", true), T(Kind::Words, "word"), T(Kind::Markup, "</link>")}},
        {"x{shout}y", {T(Kind::Words, "xInvalid text tag shouty")}},
        {"{} and { open", {T(Kind::Words, "{} and { open")}},
    };
    for (const auto& c : cases) EXPECT_EQ(Quillon::Writer::Parse(c.text), c.tokens) << c.text;
    // 6 + 2 + 3: the two Russian words and the comma with its blank. Characters count, not bytes,
    // and both brace tags and angle-bracket markup are left out.
    EXPECT_EQ(Quillon::Writer::VisibleLength("{b}Привет{/b}, <i>мир</i>{w=1}"), 11u);
}

TEST(WriterParse, TheShownTextIsTheWordsAndMarkupAfterTheLastClear) {
    // Both {c} and {wc} drop what stands before them, so of three parts the last remains. Waits
    // and effects leave nothing behind.
    const std::pair<std::string, std::string> cases[] = {
        {"Morning.{audio=knock}", "Morning."},
        {"{audio=door}Hi {b}you{/b}{w=1}!", "Hi <b>you</b>!"},
        {"first{c}second{wc}third", "third"},
        {"x{shout}y", "xInvalid text tag shouty"},
        {"", ""},
    };
    for (const auto& [line, shown] : cases) EXPECT_EQ(Quillon::Writer::ShownText(line), shown) << line;
}

// The writer alone, typing into the dialog's story text.
class WriterTest : public SayFixture {
protected:
    Quillon::Writer& Writer() { return *dialog->writer; }
    void Write(const std::string& text, bool waitForInput = true) {
        // The dialog has to be in play, because the routine runs on it and is lost when it is
        // switched off.
        dialog->SetActive(true);
        done = false;
        dialog->StartRoutine(Writer().Write(text, true, waitForInput, false, false, nullptr, [this] { done = true; }));
    }
    bool done = false;
};

TEST_F(WriterTest, TypesAtItsSpeedAndPausesAfterPunctuation) {
    Writer().writingSpeed = 60; // one character a frame at 60 frames a second
    Writer().punctuationPause = 0.25f;
    Write("Ab, cd");
    EXPECT_EQ(Shown(), "Ab, cd"); // the whole line is laid out from the start
    EXPECT_EQ(Visible(), 0);
    StepFrames(3);
    EXPECT_EQ(Visible(), 3); // "Ab,"
    // 10 frames are 0.17 s, still inside the pause of 0.25 s. 10 more reach 0.33 s, enough for the
    // rest of the pause and the last three characters.
    StepFrames(10);
    EXPECT_EQ(Visible(), 3) << "pausing after the comma";
    StepFrames(10);
    EXPECT_EQ(Visible(), -1); // all shown
    EXPECT_TRUE(Writer().IsWaitingForInput());
    EXPECT_FALSE(done);
    Tap();
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, ATapCompletesTheLineAndASecondTapEndsIt) {
    // At 10 characters a second, 3 frames type hardly anything, and the 30 s wait inside the line
    // means that only the tap can bring its end this soon.
    Writer().writingSpeed = 10;
    Write("A long line that types slowly{w=30} and waits.");
    StepFrames(3);
    EXPECT_GE(Visible(), 0);
    Tap();
    EXPECT_EQ(Visible(), -1) << "the tap reveals the rest and ends the wait";
    EXPECT_FALSE(done) << "the completing tap is not the tap that ends the line";
    Tap();
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, InstantTextShowsAtOnceAndWaitsOnlyForTheTap) {
    Player::PlayerData().instantText = true;
    Write("One.{w=5} Two!{w} Three.");
    StepFrames(1);
    EXPECT_EQ(Visible(), -1);
    EXPECT_EQ(Shown(), "One. Two! Three.");
    EXPECT_TRUE(Writer().IsWaitingForInput());
    Tap();
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, ClearStartsAnEmptyTextAndWaitForInputHoldsTheLine) {
    Player::PlayerData().instantText = true;
    Write("First{wc}Second");
    StepFrames(2);
    EXPECT_EQ(Shown(), "First");
    EXPECT_TRUE(Writer().IsWaitingForInput());
    Tap();
    EXPECT_EQ(Shown(), "Second");
    EXPECT_FALSE(done);
    Tap();
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, StyleTagsBecomeMarkupAndEffectsAreAnnounced) {
    Player::PlayerData().instantText = true;
    std::vector<std::string> effects;
    Writer().EffectTag.Subscribe(
        [&](const std::string& name, const std::string& value) { effects.push_back(name + ":" + value); });
    Write("{b}Bold{/b} {size=50}big{/size}{punch}{audio=knock}{nope}{x}", true);
    StepFrames(1);
    EXPECT_EQ(Shown(), "<b>Bold</b> <size=50>big</size>Invalid text tag nope");
    EXPECT_EQ(effects, (std::vector<std::string>{"punch:", "audio:knock"}));
    EXPECT_TRUE(done) << "{x} ends the line without a tap";
}

TEST_F(WriterTest, SpeedFollowsTheInstantTextSetting) {
    EXPECT_EQ(Writer().writingSpeed, Quillon::Writer::InstantOffSpeed); // enabled with instant text off
    Writer().ChangeTextSpeed(true);
    EXPECT_EQ(Writer().writingSpeed, 0);
    EXPECT_TRUE(log.Contains("ChangeTextSpeed"));
    Writer().ChangeTextSpeed(false);
    EXPECT_EQ(Writer().writingSpeed, 100);
}

TEST_F(WriterTest, WithInstantTextALineWaitingForItsTapIsDroppedWhenTheDialogLeavesPlay) {
    Player::PlayerData().instantText = true;
    Write("Waiting");
    StepFrames(1);
    ASSERT_TRUE(Writer().IsWaitingForInput());
    dialog->SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(Writer().IsWaitingForInput());
    // Coming back must not revive the old line; the fresh one below shows that the writer can
    // still be used.
    dialog->SetActive(true);
    StepFrames(1);
    Tap();
    EXPECT_FALSE(done) << "a tap after the dialog came back does not end the line it dropped";

    Write("Next");
    StepFrames(1);
    Tap();
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, StopEndsTheLineWithoutItsCompletion) {
    Writer().writingSpeed = 5;
    Write("Slow text");
    StepFrames(2);
    Writer().Stop();
    StepFrames(5);
    EXPECT_FALSE(Writer().IsWriting());
    EXPECT_FALSE(done);
    // A stopped line no longer listens for a tap, so this one must not complete it late.
    Tap();
    EXPECT_FALSE(done);
}

} // namespace
