/*
 * Checks how marked-up text becomes glyphs and how a pointer position is traced back to a link.
 * Known tags are removed and turned into styles, sprites or links, and the remaining glyphs are
 * laid out in fixed cells and wrapped at the width of the rectangle. The link tests rely on that
 * cell size to turn coordinates into line and column.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiTextTest : public EngineTest {
protected:
    // The width sets the wrapping: with 10-unit cells, 1000 leaves room for 100 glyphs and 50 for
    // five.
    UiText& MakeText(const std::string& text, float width) {
        auto& object = host.CreateObject("text");
        object.Add<UiRect>().size = {width, 100};
        auto& label = object.Add<UiText>();
        label.fontSize = 20; // glyph cells of 10 x 24
        label.SetText(text);
        return label;
    }
};

TEST_F(UiTextTest, StripsStyleTagsAndKeepsSpritesAsGlyphs) {
    auto& text = MakeText("<b>12</b>  <sprite=0> <color=#ff0>x</color> a<b", 1000);
    // The sprite becomes one U+FFFC character, three bytes in UTF-8, so it holds a place in the
    // text like a letter.
    EXPECT_EQ(text.PlainText(), "12  \xEF\xBF\xBC x a<b");
    EXPECT_EQ(text.SpriteIndices(), (std::vector<int>{0}));
    // Tag names match in either case and a bare colour counts as a tag, while lone angle brackets
    // and unknown tags stay as text.
    EXPECT_EQ(MakeText("3 < 4 and 5 > 2, <B>bold</B> <#f00>red</color> <whisper>", 1000).PlainText(),
              "3 < 4 and 5 > 2, bold red <whisper>")
        << "only known tags style the text";
}

TEST_F(UiTextTest, TheGlyphCountIsTheParsedCountBeforeAndAfterTheParse) {
    for (const char* line :
         {"", "plain", "<b>12</b>  <sprite=0> <color=#ff0>x</color> a<b", "3 < 4 and 5 > 2 <whisper> <>",
          "<sprite=\"2\"><sprite='x'><sprite=-1><sprite=3 >", "Привет, <i>мир</i>\n<link=w>слово</link>", "<size=40"}) {
        SCOPED_TRACE(line);
        auto& text = MakeText(line, 1000);
        // Asked before PlainText and GlyphStyles, so the count has to be right without their help.
        const std::size_t counted = text.GlyphCount();
        EXPECT_EQ(counted, text.PlainText().empty() ? 0u : text.GlyphStyles().size());
        EXPECT_EQ(text.GlyphCount(), counted);
        text.richText = false;
        text.SetText(line);
        EXPECT_EQ(text.GlyphCount(), text.GlyphStyles().size()) << "without rich text every code point counts";
    }
}

TEST_F(UiTextTest, PointerHitsTheLinkUnderItAcrossWrappedLines) {
    // Five glyphs per line: "Meet " / "Bob a" / "nd Al" / "ice."
    auto& text = MakeText("Meet <link=\"bob\">Bob</link> and <link=alice>Alice</link>.", 50);
    ASSERT_EQ(text.Links().size(), 2u);
    EXPECT_EQ(text.Links()[0].id, "bob");
    // y 30 falls in the second line (24 to 48) and x 5 in the first column (0 to 10).
    EXPECT_EQ(text.LinkAt({5, 30}), "bob");    // line 2, column 0
    EXPECT_EQ(text.LinkAt({45, 50}), "alice"); // line 3, column 4
    EXPECT_EQ(text.LinkAt({5, 80}), "alice");  // line 4, column 0
    EXPECT_FALSE(text.LinkAt({5, 5}));         // "M"
    // x 35 is column 3, the full stop, which follows the closing tag and so belongs to no link.
    EXPECT_FALSE(text.LinkAt({35, 80}));       // past the end of the last line
    EXPECT_FALSE(text.LinkAt({-1, 5}));
}

TEST_F(UiTextTest, LineBreaksStartNewLines) {
    auto& text = MakeText("ab\n<link=x>cd</link>", 1000);
    EXPECT_EQ(text.LinkAt({5, 30}), "x");
    EXPECT_FALSE(text.LinkAt({25, 5}));
}

} // namespace
