/*
 * Feeds a table of raw names to CleanName and compares what is kept, with no scene and nothing
 * carried from one row to the next.
 */
#include "story/runtime/looks/NameText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameTextTest, OneRuleForEveryNameTypedOrStored) {
    // Ten accents follow the "a" in the row below and four are kept; the "b" after them shows that
    // the text goes on past the dropped ones.
    const std::string acute = "\xCC\x81"; // U+0301
    std::string accents;
    for (int i = 0; i < 10; ++i) accents += acute;
    struct Case {
        const char* name;
        std::string typed, kept;
    };
    // Invisible characters are spelled as UTF-8 bytes, with literals split where a following
    // letter would be read as a hex digit. In the last row 24 of 26 letters stay; capping before
    // the tags go would count "<b>" and leave 21.
    const Case cases[] = {
        {"only real tags go", "Anna <3 Bob > Carl", "Anna <3 Bob > Carl"},
        {"style and brace tags go", "<color=red>An</color>na{$Name}{w=1}", "Anna"},
        {"an opening left open goes alone", "An<b na{x", "Anb nax"},
        {"zero-width and direction marks go",
         "A\xE2\x80\x8Bn\xE2\x80\x8En\xE2\x80\xAE"
         "a\xEF\xBB\xBF",
         "Anna"},
        {"joiners stay inside a word", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},
        {"a non-joiner inside a Persian word stays", "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x85",
         "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x85"},
        {"joiners at the ends go",
         "\xE2\x80\x8D"
         "Anna\xE2\x80\x8C",
         "Anna"},
        {"only no-break spaces is empty", "\xC2\xA0\xC2\xA0", ""},
        {"only ideographic spaces is empty", "\xE3\x80\x80", ""},
        {"wide spaces are trimmed",
         "\xE3\x80\x80"
         "Anna\xC2\xA0",
         "Anna"},
        {"combining marks are capped per character", "a" + accents + "b", "a" + acute + acute + acute + acute + "b"},
        {"capped after the tags go", "<b>abcdefghijklmnopqrstuvwxyz</b>", "abcdefghijklmnopqrstuvwx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quillon::CleanName(c.typed), c.kept);
    }
}

} // namespace
