/*
 * Checks the exact text TextRenderer produces, either from a View read off a live host or from
 * elements filled in by hand. Frame() returns the lines, FrameText() joins them, and Marker() and
 * Describe() give the two halves of a control's line. The expectations compare whole strings, so a
 * change in spacing, brackets or order fails here.
 */
#include "engine/frontend/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frontend/SampleScreen.h"
#include "engine/frontend/ViewReader.h"
#include "engine/ui/UiDropdown.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TextRendererTest : public EngineTest {};

// Controls that cannot be used show "[-]" in place of a number, and the covering dialog's lines
// carry a bar at the left. The line break put into the body splits it into two lines, each with
// that bar and indent.
TEST_F(TextRendererTest, AFrameListsEachScreenWithTheTopDialogSetOffAndNumbered) {
    SampleScreen sample(host);
    sample.body->SetText("Buy <b>gems</b>\nfor 5 <sprite=0>?");
    sample.play->interactable = false;
    StepFrames(2);

    EXPECT_EQ(TextRenderer::Frame(ViewReader::Read(host)), (std::vector<std::string>{
                                                               "== frame 2 ==",
                                                               "# Canvas (Menu)",
                                                               "  (picture bg_forest)",
                                                               "  [-] Password: \"********\"",
                                                               "  [-] Play",
                                                               "  | Dialog, on top:",
                                                               "  |   Shop",
                                                               "  |   Buy **gems**",
                                                               "  |   for 5 (coin)?",
                                                               "  |   [1] OK",
                                                               "  |   [2] Cancel",
                                                           }));
}

TEST_F(TextRendererTest, ControlsAndNumbersReadPlainly) {
    // A list's value counts from 0 and max is the number of options, so value 1 with max 3 reads
    // "2 of 3".
    ViewElement list{.kind = ViewElement::Kind::List, .name = "Language", .text = "English", .value = 1, .max = 3};
    EXPECT_EQ(TextRenderer::Describe(list), "Language: English (2 of 3)");
    ViewElement slider{.kind = ViewElement::Kind::Slider, .name = "Volume", .value = 0.25f, .min = 0, .max = 1};
    slider.number = 4;
    EXPECT_EQ(TextRenderer::Marker(slider) + TextRenderer::Describe(slider), "[4] Volume: 0.25 (0 to 1)");
    // The number is left at its default here, which gives "[-]"; the "[x]" after it is the
    // toggle's on state.
    ViewElement toggle{.kind = ViewElement::Kind::Toggle, .name = "Music", .on = true};
    EXPECT_EQ(TextRenderer::Marker(toggle) + TextRenderer::Describe(toggle), "[-] [x] Music");
    ViewElement icon{.kind = ViewElement::Kind::Button, .name = "Close", .picture = "cross"};
    EXPECT_EQ(TextRenderer::Describe(icon), "(cross)"); // no label: its picture names it
    // Describe() yields a single line, so a break becomes " / ", and "\r\n" counts as one break.
    // Plain text is no control and gets an empty marker.
    ViewElement text{.kind = ViewElement::Kind::Text, .text = "one\r\ntwo"};
    EXPECT_EQ(TextRenderer::Marker(text) + TextRenderer::Describe(text), "one / two");
    ViewElement field{.kind = ViewElement::Kind::Input, .name = "Name", .text = "Ann\x1b]0;x\x07\tLee"};
    EXPECT_EQ(TextRenderer::Describe(field), "Name: \"Ann\\x1b]0;x\\x07\\x09Lee\"") << "control characters escaped";
    // Numbers carry no trailing zeros: 3 reads "3", not "3.0".
    EXPECT_EQ(TextRenderer::Number(-2.5f), "-2.5");
    EXPECT_EQ(TextRenderer::Number(3), "3");
}

TEST_F(TextRendererTest, AnEmptyModelSaysSo) {
    // No frame has been stepped, hence frame 0. FrameText() ends the last line with a line break
    // too.
    EXPECT_EQ(TextRenderer::FrameText(ViewReader::Read(host)), "== frame 0 ==\n(nothing shown)\n");
}

TEST_F(TextRendererTest, WhatPlaysFollowsTheScreensOneClipALine) {
    View view;
    view.frame = 3;
    // Each entry holds channel, clip and whether it is silent. An empty channel is shown as
    // "sound", and a silent clip stays listed with a note.
    view.sounds = {{"music", "qy_theme", false}, {"ambience", "qy_rain", true}, {"", "knock", false}};
    EXPECT_EQ(TextRenderer::Frame(view),
              (std::vector<std::string>{"== frame 3 ==", "(nothing shown)", "# playing", "  music: qy_theme",
                                        "  ambience: qy_rain (silent)", "  sound: knock"}));
}

} // namespace
