/*
 * Splits a text with rich-text tags into glyphs and link ranges, and answers every question about
 * the text from them. Parse does the walk on first demand and keeps the result in parsed_; SetText
 * drops it, so the const readers share one pass until the text changes. GlyphCount can work
 * without that result, and for this its loop must step through the string just as Parse does.
 * Pointer hits go from LinkAt, which finds the glyph on the fixed grid, to LinkAtGlyph, which
 * finds the link's id.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "common/Text.h"
#include "engine/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr const char* kObjectReplacement = "\xEF\xBF\xBC"; // U+FFFC

// Takes off one pair of matching quotes. The size check keeps a lone quote as it is, since it
// would otherwise match itself as both front and back.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

bool UiText::IsTag(std::string_view tag) {
    static const std::set<std::string, std::less<>> names{
        "align",  "alpha",       "b",    "br",        "color",     "cspace",  "font",     "gradient",      "i",
        "indent", "line-height", "link", "lowercase", "margin",    "mark",    "material", "mspace",        "nobr",
        "pos",    "rotate",      "s",    "size",      "smallcaps", "space",   "sprite",   "strikethrough", "style",
        "sub",    "sup",         "u",    "underline", "uppercase", "voffset", "width"};
    std::string_view name = tag;
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (!name.empty() && name.front() == '#') return true; // "<#ff0>", a colour
    // Cuts off the value: "color=#fff" is looked up as "color". In "3 < 4 and 5 > 2" the candidate
    // starts with a space, so the name is empty and the "<" stays text.
    name = name.substr(0, name.find_first_of("= "));
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return names.count(lower) > 0;
}

namespace {

// The picture a "sprite=N" tag shows; -1 when N is no index.
int SpriteIndex(const std::string& tag) {
    // Callers have checked for the seven characters of "sprite=", which are skipped here.
    const std::string number = Unquote(tag.substr(7));
    int index = -1;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The whole value must be a number: "12" gives 12, while "12a", "-3" and an empty value give
    // -1.
    return ec == std::errc() && end == number.data() + number.size() && index >= 0 ? index : -1;
}

} // namespace

void UiText::SetText(std::string text) {
    text_ = std::move(text);
    parsed_.reset();
}

// The reference points into parsed_, so it holds only until the next SetText.
const UiText::Parsed& UiText::Parse() const {
    if (parsed_) return *parsed_;
    Parsed out;
    int openLink = -1;
    int bold = 0, italic = 0; // open tags of each, so nested ones close in turn
    // Counters rather than flags: in "<b><b>x</b>y</b>" the y is still bold, and a stray closing
    // tag cannot push a count below zero.
    auto style = [&] { return (bold > 0 ? Bold : 0u) | (italic > 0 ? Italic : 0u); };
    for (std::size_t i = 0; i < text_.size();) {
        if (richText && text_[i] == '<') {
            const auto close = text_.find('>', i + 1);
            // An empty "<>" or an unknown name fails here and falls through to the plain glyph
            // code below, which shows the "<" itself.
            if (close != std::string::npos && close > i + 1 &&
                IsTag(std::string_view(text_).substr(i + 1, close - i - 1))) {
                const std::string tag = text_.substr(i + 1, close - i - 1);
                // Only bold and italic are matched in lower case. The sprite and link tests read
                // the tag as written, so a link id keeps its case.
                std::string lower = tag;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                i = close + 1;
                if (lower == "b") ++bold;
                else if (lower == "/b") bold = std::max(bold - 1, 0);
                else if (lower == "i") ++italic;
                else if (lower == "/i") italic = std::max(italic - 1, 0);
                if (tag.rfind("sprite=", 0) == 0) {
                    if (const int index = SpriteIndex(tag); index >= 0)
                        out.glyphs.push_back({kObjectReplacement, index, openLink, false, style()});
                } else if (tag.rfind("link=", 0) == 0) {
                    // The link starts at the next glyph to be added, and its count is filled in on
                    // closing. In "ab<link=x>cd</link>" first is 2 and count becomes 4 - 2 = 2.
                    out.links.push_back({Unquote(tag.substr(5)), out.glyphs.size(), 0});
                    openLink = static_cast<int>(out.links.size()) - 1;
                } else if (tag == "/link") {
                    if (openLink >= 0) out.links[openLink].count = out.glyphs.size() - out.links[openLink].first;
                    openLink = -1;
                }
                continue; // every other tag only styles the text
            }
        }
        const std::size_t length = common::DecodeUtf8(text_, i).length;
        // A newline is a glyph too, so it counts in every glyph index even though LinkAt gives it
        // no cell.
        Glyph glyph{text_.substr(i, length), -1, openLink, text_[i] == '\n', style()};
        out.glyphs.push_back(std::move(glyph));
        i += length;
    }
    if (openLink >= 0) out.links[openLink].count = out.glyphs.size() - out.links[openLink].first; // unclosed
    parsed_ = std::move(out);
    return *parsed_;
}

std::string UiText::PlainText() const {
    std::string plain;
    for (const auto& g : Parse().glyphs) plain += g.text;
    return plain;
}

std::vector<unsigned> UiText::GlyphStyles() const {
    std::vector<unsigned> styles;
    for (const auto& g : Parse().glyphs) styles.push_back(g.style);
    return styles;
}

std::vector<int> UiText::SpriteIndices() const {
    std::vector<int> sprites;
    for (const auto& g : Parse().glyphs)
        if (g.sprite >= 0) sprites.push_back(g.sprite);
    return sprites;
}

std::vector<UiText::Link> UiText::Links() const { return Parse().links; }

// Counted as Parse counts, without making the glyphs: a layout pass asks for the count of texts
// it does not keep.
std::size_t UiText::GlyphCount() const {
    if (parsed_) return parsed_->glyphs.size();
    const std::string_view text = text_;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            const auto close = text.find('>', i + 1);
            if (close != std::string_view::npos && close > i + 1 && IsTag(text.substr(i + 1, close - i - 1))) {
                const std::string tag(text.substr(i + 1, close - i - 1));
                i = close + 1;
                // A sprite tag counts only when Parse would make a glyph for it: "<sprite=2>" adds
                // one, "<sprite=x>" adds none.
                if (tag.rfind("sprite=", 0) == 0 && SpriteIndex(tag) >= 0) ++count;
                continue;
            }
        }
        i += common::DecodeUtf8(text, i).length;
        ++count;
    }
    return count;
}

std::optional<std::string> UiText::LinkAtGlyph(std::size_t glyph) const {
    const auto& parsed = Parse();
    if (glyph >= parsed.glyphs.size() || parsed.glyphs[glyph].link < 0) return std::nullopt;
    return parsed.links[parsed.glyphs[glyph].link].id;
}

bool UiText::PressLink(std::size_t index) {
    // Links() hands back a copy, so the id stays valid even if a listener replaces the text while
    // the event is raised.
    const auto links = Links();
    if (index >= links.size()) return false;
    linkPressed_.Raise(links[index].id);
    return true;
}

std::optional<std::string> UiText::LinkAt(Vector2 point) const {
    // Negative coordinates must be turned away before the casts below, as a negative float has no
    // defined value as std::size_t. A font size of zero would divide by zero.
    if (point.x < 0 || point.y < 0 || fontSize <= 0) return std::nullopt;
    const float cell = fontSize * 0.5f, lineHeight = fontSize * 1.2f;
    const auto* rect = GetObject().Get<UiRect>();
    // At font size 36 a cell is 18 wide, so a width of 100 holds 5 glyphs. A rectangle narrower
    // than one cell does not wrap, which keeps perLine from being 0.
    const std::size_t perLine =
        rect && rect->size.x >= cell ? static_cast<std::size_t>(std::floor(rect->size.x / cell)) : SIZE_MAX;
    const auto wantedLine = static_cast<std::size_t>(std::floor(point.y / lineHeight));
    const auto wantedColumn = static_cast<std::size_t>(std::floor(point.x / cell));
    std::size_t line = 0, column = 0;
    const auto& glyphs = Parse().glyphs;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].lineBreak) {
            ++line;
            column = 0;
            continue;
        }
        // Wrapping waits for a glyph that needs the next line, so a line break right after a full
        // line moves down one line, not two.
        if (column == perLine) {
            ++line;
            column = 0;
        }
        if (line == wantedLine && column == wantedColumn) return LinkAtGlyph(i);
        if (line > wantedLine) break;
        ++column;
    }
    return std::nullopt;
}

} // namespace engine
