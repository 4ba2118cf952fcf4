/*
 * Runs small tables of input and expected output through the text helpers, one test for each
 * behaviour, with no state shared between tests. The parsers refuse bad text by returning an empty
 * optional, so a refusal cannot be mistaken for 0 or false. The UTF-8 tests count in code points,
 * and they also pin down what malformed bytes give.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

#include <optional>

using common::ParseInt;

TEST(Text, ParseIntTakesTheWholeStringOrNothing) {
    struct Case {
        const char* text;
        // Empty means that the text must be refused. 2147483647 is the largest int, so 2147483648
        // has to come back empty instead of wrapping round to a negative number.
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"", {}},
        {"+", {}},
        {"-", {}},
        {"+-1", {}},
        {" 1", {}},
        {"1 ", {}},
        {"1a", {}},
        {"0x10", {}},
        {"1.0", {}},
        {"1e3", {}},
        {"--1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Text, ParseBoolAcceptsFourSpellings) {
    EXPECT_EQ(common::ParseBool("True"), true);
    EXPECT_EQ(common::ParseBool("true"), true);
    // An optional holding false is not equal to an empty one, so this line fails if "False" is
    // refused.
    EXPECT_EQ(common::ParseBool("False"), false);
    EXPECT_EQ(common::ParseBool("false"), false);
    for (const char* text : {"TRUE", "1", "", " true", "yes"}) EXPECT_EQ(common::ParseBool(text), std::nullopt) << text;
}

TEST(Text, CodePointCountCountsCharactersNotBytes) {
    EXPECT_EQ(common::CodePointCount(""), 0u);
    EXPECT_EQ(common::CodePointCount("abc"), 3u);
    // Six Cyrillic letters take twelve bytes in UTF-8, so a byte count would give 12 here.
    EXPECT_EQ(common::CodePointCount("Привет"), 6u);
    EXPECT_EQ(common::CodePointCount("日本"), 2u);
    EXPECT_EQ(common::CodePointCount("a😀b"), 3u);
}

TEST(Text, DecodeUtf8GivesThePointItsLengthAndWhetherItIsWellFormed) {
    struct Case {
        const char* text;
        char32_t value; // checked only when valid
        std::size_t length;
        bool valid;
    };
    // The z after some escapes is not a hex digit, so it ends the escape and stands as an ordinary
    // following byte.
    const Case cases[] = {
        {"A", U'A', 1, true},
        {"\xC3\xA9", U'\u00E9', 2, true},
        {"\xE2\x82\xAC", U'\u20AC', 3, true},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
        {"\x80z", 0, 1, false},            // a continuation byte stands alone
        {"\xFFz", 0, 1, false},            // so does a byte that starts nothing
        {"\xC3z", 0, 2, false},            // the lead's length even when a continuation is missing
        {"\xE2\x82", 0, 2, false},         // cut at the end of the text
        {"\xC0\xAF", 0, 2, false},         // overlong
        {"\xE0\x80\xAF", 0, 3, false},     // overlong
        {"\xED\xA0\x80", 0, 3, false},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 4, false}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const common::Utf8Point point = common::DecodeUtf8(c.text, 0);
        EXPECT_EQ(point.length, c.length);
        EXPECT_EQ(point.valid, c.valid);
        if (c.valid) EXPECT_EQ(point.value, c.value);
        // DecodeUtf8 looks at one point from offset 0, while IsUtf8 judges the whole text. They
        // agree when that point is valid and its length reaches the end.
        EXPECT_EQ(common::IsUtf8(c.text), c.valid && point.length == std::string_view(c.text).size());
    }
    EXPECT_TRUE(common::IsUtf8(""));
    EXPECT_TRUE(common::IsUtf8("a😀Привет"));
    EXPECT_FALSE(common::IsUtf8("ok\xFF"));
}

TEST(Text, CodePointPrefixCutsAtWholeCharacters) {
    EXPECT_EQ(common::CodePointPrefix("Привет", 2), "Пр");
    EXPECT_EQ(common::CodePointPrefix("a😀b", 2), "a😀");
    EXPECT_EQ(common::CodePointPrefix("abc", 0), "");
    // A limit past the end gives the whole text.
    EXPECT_EQ(common::CodePointPrefix("abc", 5), "abc");
}

TEST(Text, ReplaceAllDoesNotSearchWhatItBroughtIn) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"{t}a{t}", "{t}", "<i>", "<i>a<i>"},
        {"aa", "a", "aa", "aaaa"}, // a replacement holding its own symbol ends
        {"abc", "", "x", "abc"},   // nothing to look for
        {"abc", "b", "", "ac"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ReplaceAll(c.text, c.from, c.to), c.result) << c.text;
}
