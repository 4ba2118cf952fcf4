/*
 * Checks how DataExtentsion::ToDateTime turns stored date texts into DateTime values. One test
 * runs a table of accepted spellings and expects no parse error in the log. The other separates
 * blank input, which gives the minimum date silently, from unreadable input, which gives the same
 * date but logs an error.
 */
#include "player/records/DataExtentsion.h"

#include <gtest/gtest.h>

#include "support/TestGlobals.h"

using common::DateTime;
using common::DateTimeKind;

namespace {

class DataExtentsionTest : public RecordTest {};

TEST_F(DataExtentsionTest, ReadsEveryAllowedFormatTheSameOnEveryDevice) {
    const DateTime pm(2023, 3, 7, 17, 4, 9);
    const DateTime midnight(2023, 3, 7);
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Slashes put the month first and dots put the day first, so "3/7/2023" and "07.03.2023" are
    // both the seventh of March. Without AM or PM the hour counts on a 24-hour clock.
    const Case cases[] = {
        {"3/7/2023 5:04:09 PM", pm},
        {"03/07/2023 05:04:09 pm", pm},
        {"3/7/2023 12:04:09 AM", DateTime(2023, 3, 7, 0, 4, 9)},
        {"3/7/2023 17:04:09", pm},
        {"3/7/2023", midnight},
        {"07.03.2023 17:04:09", pm},
        {"07.03.2023 5:04:09", DateTime(2023, 3, 7, 5, 4, 9)},
        {"07.03.2023", midnight},
        {"2023-03-07T17:04:09", pm},
        {"2023-03-07 17:04:09", pm},
        {"2023-03-07", midnight},
        // The current form, with a fraction and a zone, and with a space for the 'T'.
        {"2023-03-07T17:04:09.5Z", DateTime(2023, 3, 7, 17, 4, 9, 500, DateTimeKind::Utc)},
        {"2023-03-07 17:04:09Z", DateTime(2023, 3, 7, 17, 4, 9, DateTimeKind::Utc)},
        {"2023-03-07T17:04:09+03:00", DateTime(2023, 3, 7, 17, 4, 9, DateTimeKind::Local)},
    };
    for (const auto& c : cases) {
        const DateTime read = DataExtentsion::ToDateTime(std::string_view(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        // The kind has its own check, so a right clock time marked with the wrong kind still
        // fails.
        EXPECT_EQ(read.Kind(), c.expected.Kind()) << c.text;
    }
    EXPECT_FALSE(log.Contains("Не удалось"));
}

TEST_F(DataExtentsionTest, BlankTextIsTheMinimumSilentlyAndUnreadableTextSaysSo) {
    for (const char* blank : {"", "   ", "\t\n"})
        EXPECT_EQ(DataExtentsion::ToDateTime(std::string_view(blank)), DateTime::MinValue());
    EXPECT_EQ(DataExtentsion::ToDateTime(std::optional<std::string>()), DateTime::MinValue());
    EXPECT_FALSE(log.Contains("Не удалось"));

    // These cover a month 13, an hour 13 with PM, a thirtieth of February, a leading space, a
    // two-digit year, trailing text and a plain word.
    for (const char* bad : {"13/7/2023", "3/7/2023 13:04:09 PM", "2/30/2023", " 3/7/2023", "07.03.23",
                            "3/7/2023 5:04:09 PM extra", "вчера"}) {
        EXPECT_EQ(DataExtentsion::ToDateTime(std::string_view(bad)), DateTime::MinValue()) << bad;
        // The log is not cleared between rounds, so the quoted text is what ties the error to this
        // input.
        EXPECT_TRUE(log.Contains(std::string("[Error] Не удалось распарсить дату: '") + bad + "'")) << bad;
    }
}

} // namespace
