#include "common/Text.h"

#include <gtest/gtest.h>

#include <optional>

using common::ParseInt;

TEST(Text, ParseIntTakesTheWholeStringOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"0", 0},          {"42", 42},       {"-7", -7},           {"+7", 7},
        {"007", 7},        {"2147483647", 2147483647},             {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"-2147483649", {}}, {"", {}},         {"+", {}},
        {"-", {}},         {"+-1", {}},      {" 1", {}},           {"1 ", {}},
        {"1a", {}},        {"0x10", {}},     {"1.0", {}},          {"1e3", {}},
        {"--1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Text, ParseBoolAcceptsFourSpellings) {
    EXPECT_EQ(common::ParseBool("True"), true);
    EXPECT_EQ(common::ParseBool("true"), true);
    EXPECT_EQ(common::ParseBool("False"), false);
    EXPECT_EQ(common::ParseBool("false"), false);
    for (const char* text : {"TRUE", "1", "", " true", "yes"}) EXPECT_EQ(common::ParseBool(text), std::nullopt) << text;
}

TEST(Text, CodePointCountCountsCharactersNotBytes) {
    EXPECT_EQ(common::CodePointCount(""), 0u);
    EXPECT_EQ(common::CodePointCount("abc"), 3u);
    EXPECT_EQ(common::CodePointCount("Привет"), 6u);
    EXPECT_EQ(common::CodePointCount("日本"), 2u);
    EXPECT_EQ(common::CodePointCount("a😀b"), 3u);
}
