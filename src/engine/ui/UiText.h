#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Event.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/UiAlignment.h"

namespace engine {

// A text element with rich-text tags. Tags such as "<b>" or "<color=#fff>" style the text and are
// not shown; "<sprite=N>" draws inline picture N of the sprite set (one glyph cell); "<link=id>"
// ... "</link>" marks a region a pointer can hit. A "<" that opens no known tag is shown as written.
//
// Without a renderer, glyphs are laid out on a fixed grid: each glyph is half the font size wide,
// each line 1.2 font sizes high, lines wrap at the width of the UiRect on the same object (none:
// no wrapping) and at line breaks. Points are measured from the rectangle's top-left corner, x to
// the right and y downwards.
class UiText : public Component {
public:
    struct Link {
        std::string id;
        std::size_t first = 0; // first glyph
        std::size_t count = 0; // glyphs in the link
    };

    // Where the lines sit in the rectangle; kept as data for the front end.
    using Alignment = UiAlignment;

    // Whether what stands between "<" and ">" is one of the style tags text may carry ("b", "/color",
    // "sprite=0", "#ff0"). Anything else there is text ("3 < 4 and 5 > 2").
    static bool IsTag(std::string_view tag);

    float fontSize = 36;
    Colour colour = Colour::White();
    bool richText = true;
    // Changes by itself (a countdown): front ends show its newest value but do not redraw for it alone.
    bool ticking = false;
    Alignment alignment = Alignment::UpperLeft;
    // How many glyphs show, from the first; -1 shows them all. The hidden rest keeps its place in the
    // layout (a text being typed out does not move as it grows).
    int visibleGlyphs = -1;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    // The styles a reader without fonts can still show.
    enum StyleBits : unsigned { Bold = 1, Italic = 2 };

    // What the text shows without its tags; each inline sprite stands as U+FFFC.
    std::string PlainText() const;
    // Each glyph's StyleBits, in glyph order: "<b>" ... "</b>" and "<i>" ... "</i>" (nested ones count).
    std::vector<unsigned> GlyphStyles() const;
    std::vector<int> SpriteIndices() const;
    std::vector<Link> Links() const;
    std::size_t GlyphCount() const;
    // The link whose glyph is at `point`, if any.
    std::optional<std::string> LinkAt(Vector2 point) const;
    std::optional<std::string> LinkAtGlyph(std::size_t glyph) const;

    // Raised with a link's id when that link is pressed (a front end without a pointer presses links
    // by their place); the text takes presses while something listens.
    Event<std::string>& LinkPressed() { return linkPressed_; }
    bool TakesLinkPresses() const { return linkPressed_.Count() > 0; }
    // Presses the link at that place among Links(); false when there is none.
    bool PressLink(std::size_t index);

private:
    Event<std::string> linkPressed_;
    struct Glyph {
        std::string text; // one code point, or U+FFFC for a sprite
        int sprite = -1;
        int link = -1; // index into links
        bool lineBreak = false;
        unsigned style = 0;
    };
    struct Parsed {
        std::vector<Glyph> glyphs;
        std::vector<Link> links;
    };
    const Parsed& Parse() const;

    std::string text_;
    mutable std::optional<Parsed> parsed_;
};

} // namespace engine
