/*
 * Checks how records and plain values pass to and from JSON text. A record lists its members once,
 * in VisitMembers, and that list serves both directions: Read parses the text and fills a Sample,
 * while Write turns one back into compact text. ErrorOf runs the same reading path and returns the
 * message of a failure, so tests can compare the exact member path it names. The later tests leave
 * the records aside and exercise dates, large objects and the parser's bounds directly.
 */
#include "common/Json.h"

#include "support/TestGlobals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using common::Json;
using common::JsonFormatError;

namespace {

struct Entry {
    using IsJsonRecord = void;
    // Starts as an empty list, not as null; the two are written differently, as [] and null.
    std::optional<std::vector<std::string>> ids{std::in_place};
    template <class Self, class V>
    static void VisitMembers(Self& self, V& visit) {
        visit("ids", self.ids);
    }
};

// A small record exercising each kind of member and converter.
struct Sample {
    using IsJsonRecord = void;
    int count = 7;
    float volume = 1.0f;
    std::optional<std::string> label = std::string("x");
    std::optional<std::vector<int>> numbers{std::in_place};
    std::optional<std::vector<Entry>> entries{std::in_place};
    // Unlike the other optional members this one starts as null, so a test must emplace it before
    // adding entries.
    std::optional<std::vector<Entry>> legacy;
    std::optional<common::OrderedMap<int>> table{std::in_place};

    // Self is a template parameter so that one list can visit a const record when writing and a
    // mutable one when reading. The order of the calls is the order of the written members, and
    // the names given here are the ones error paths show.
    template <class Self, class V>
    static void VisitMembers(Self& self, V& visit) {
        visit("count", self.count);
        visit("volume", self.volume);
        visit("label", self.label);
        visit("numbers", self.numbers);
        visit("entries", self.entries, common::SingleOrArray{});
        visit("legacy", self.legacy, common::ObsoleteList{});
        visit("table", self.table);
        // Shares the field of "label" under a second name: writing puts the value out twice, while
        // reading skips this name, so it cannot overwrite what "label" set.
        visit("Label", self.label, common::WriteOnly{});
    }
};

// The name passed here becomes the root of every error path, as in "Sample.count".
Sample Read(const std::string& text) {
    return common::ReadRecord<Sample>(common::ParseDocument(text, "Sample"), "Sample");
}
std::string Write(const Sample& s) { return common::DumpCompact(common::WriteJson(s)); }

std::string ErrorOf(const std::string& text) {
    try {
        Read(text);
    } catch (const JsonFormatError& error) {
        return error.what();
    }
    // Matches none of the expected messages, so a text that is wrongly accepted fails its
    // comparison.
    return "(no error)";
}

} // namespace

TEST(Json, WritesMembersInOrderWithConverters) {
    Sample s;
    s.legacy.emplace(); // an empty obsolete list is written as null
    // Inserted as b, then a: the expected text has them in that order, so a table that sorted its
    // keys would fail.
    s.table->operator[]("b") = 2;
    s.table->operator[]("a") = 1;
    EXPECT_EQ(Write(s), R"({"count":7,"volume":1.0,"label":"x","numbers":[],"entries":[],"legacy":null,)"
                        R"("table":{"b":2,"a":1},"Label":"x"})");
    s.legacy->emplace_back(); // one that holds entries keeps them
    EXPECT_NE(Write(s).find(R"("legacy":[{"ids":)"), std::string::npos) << Write(s);
}

TEST(Json, FloatsKeepADecimalPointAndTheirShortestForm) {
    EXPECT_EQ(common::WriteJson(1.0f).dump(), "1.0");
    EXPECT_EQ(common::WriteJson(0.0f).dump(), "0.0");
    // Widened to a double, 0.1f would print as 0.10000000149011612; the short form needs the
    // digits chosen at float precision.
    EXPECT_EQ(common::WriteJson(0.1f).dump(), "0.1");
    EXPECT_EQ(common::WriteJson(0.75f).dump(), "0.75");
    EXPECT_EQ(common::WriteJson(1e20f).dump(), "1e+20");
    EXPECT_EQ(common::WriteJson(2.0).dump(), "2.0");
}

TEST(Json, ReadingKeepsDefaultsAndIgnoresUnknownMembers) {
    Sample s = Read(R"({"count":3,"unknown":{"deep":[1,2]},"Label":"ignored"})");
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.volume, 1.0f);
    EXPECT_EQ(s.label, "x");
    EXPECT_EQ(s.numbers, std::vector<int>{});
    // Members in another order than written are still found.
    Sample t = Read(R"({"table":{"z":1},"numbers":[4],"count":2})");
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.numbers, std::vector<int>{4});
    EXPECT_EQ(t.table->at("z"), 1);
    // A float member takes an integer.
    EXPECT_EQ(Read(R"({"volume":2})").volume, 2.0f);
}

TEST(Json, NullsReadAsNullAndAreWrittenBack) {
    // A null replaces the default, where a missing member would leave it. The write below
    // therefore gives null for these four, and for "Label", which follows label.
    Sample s = Read(R"({"label":null,"numbers":null,"entries":null,"table":null})");
    EXPECT_FALSE(s.label);
    EXPECT_FALSE(s.numbers);
    EXPECT_FALSE(s.entries);
    EXPECT_FALSE(s.table);
    EXPECT_EQ(Write(s), R"({"count":7,"volume":1.0,"label":null,"numbers":null,"entries":null,"legacy":null,)"
                        R"("table":null,"Label":null})");
}

TEST(Json, SingleOrArrayReading) {
    // An object is a list of one.
    Sample one = Read(R"({"entries":{"ids":["a"]}})");
    ASSERT_TRUE(one.entries);
    ASSERT_EQ(one.entries->size(), 1u);
    EXPECT_EQ(one.entries->front().ids, std::vector<std::string>{"a"});
    EXPECT_EQ(Write(one).find(R"("entries":[{"ids":["a"]}])") != std::string::npos, true);
    // An array is the list; null is null; any other token an empty list.
    EXPECT_EQ(Read(R"({"entries":[{"ids":[]},{"ids":["b"]}]})").entries->size(), 2u);
    EXPECT_FALSE(Read(R"({"entries":null})").entries);
    // None of these is an object, an array or null. Each gives a present but empty list, not an
    // error, which is why presence is asserted before the list is opened.
    for (const char* other : {"5", "\"text\"", "true", "1.5"}) {
        Sample s = Read(std::string(R"({"entries":)") + other + "}");
        ASSERT_TRUE(s.entries) << other;
        EXPECT_TRUE(s.entries->empty()) << other;
    }
    // Errors inside the single object still name where they are.
    EXPECT_EQ(ErrorOf(R"({"entries":{"ids":[1]}})"), "Sample.entries[0].ids[0]: expected a string, got integer");
}

TEST(Json, ObsoleteListReadsArraysOnly) {
    EXPECT_EQ(Read(R"({"legacy":[{"ids":["x"]}]})").legacy->size(), 1u);
    // Where "entries" would take a single object as a list of one, this converter drops it and
    // leaves null, without an error.
    EXPECT_FALSE(Read(R"({"legacy":{"ids":["x"]}})").legacy);
    EXPECT_FALSE(Read(R"({"legacy":null})").legacy);
}

TEST(Json, WrongTypesAreErrorsNamingTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The integer bounds are each passed by one: 2147483647 and -2147483648 are the last values an
    // int holds. A float token is refused for an integer even when whole, as 7.0 is. 1e300 fits a
    // double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {R"({"count":"7"})", "Sample.count: expected an integer, got string"},
        {R"({"count":7.0})", "Sample.count: expected an integer, got float"},
        {R"({"count":null})", "Sample.count: expected an integer, got null"},
        {R"({"count":true})", "Sample.count: expected an integer, got boolean"},
        {R"({"count":2147483648})", "Sample.count: integer out of range: 2147483648"},
        {R"({"count":-2147483649})", "Sample.count: integer out of range: -2147483649"},
        {R"({"volume":"1"})", "Sample.volume: expected a number, got string"},
        {R"({"volume":1e300})", "Sample.volume: number out of range for a float"},
        {R"({"label":5})", "Sample.label: expected a string, got integer"},
        {R"({"numbers":{}})", "Sample.numbers: expected an array, got object"},
        {R"({"numbers":[1,"2"]})", "Sample.numbers[1]: expected an integer, got string"},
        {R"({"table":{"k":"v"}})", "Sample.table.k: expected an integer, got string"},
        {R"({"entries":[{"ids":"a"}]})", "Sample.entries[0].ids: expected an array, got string"},
        {R"([])", "Sample: expected an object, got array"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    // Only the start is compared, since the rest of the message is the parser's own wording.
    EXPECT_EQ(ErrorOf("{\"count\":").rfind("Sample: malformed JSON: ", 0), 0u);
}

// Needs its own suite name: GoogleTest does not let tests with different fixtures share one, and
// the Json tests use none.
class JsonDates : public RecordTest {};

TEST_F(JsonDates, DatesUseTheIsoTextForm) {
    EXPECT_EQ(common::WriteJson(FixedLocal()).dump(), "\"2024-05-01T13:45:12.1234567+03:00\"");
    common::DateTime read;
    // 10:45:12 in UTC is the same instant as the 13:45:12+03:00 written above.
    common::ReadJson(Json("2024-05-01T10:45:12.1234567Z"), common::JsonPath("D"), read);
    EXPECT_EQ(read, FixedUtc());
    EXPECT_THROW(common::ReadJson(Json("soon"), common::JsonPath("D"), read), JsonFormatError);
    EXPECT_THROW(common::ReadJson(Json(5), common::JsonPath("D"), read), JsonFormatError);
}

TEST(Json, AWideObjectKeepsItsOrderAndFindsEveryMemberThroughChanges) {
    // Past the size where an object indexes its keys; the last member repeats the first.
    std::string text = "{";
    for (int i = 0; i < 2000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k0\":-1}";
    Json wide = Json::parse(text);
    // 2001 members are written but "k0" comes twice, which leaves 2000.
    ASSERT_EQ(wide.size(), 2000u);
    EXPECT_EQ(wide.begin().key(), "k0");
    EXPECT_EQ(wide["k0"], -1) << "a repeated member replaces the value in its first place";
    EXPECT_EQ((--wide.end()).key(), "k1999");
    // Removing the sixth member moves each later one forward by a place, so positions remembered
    // for the keys must follow.
    wide.erase("k5");
    EXPECT_FALSE(wide.contains("k5"));
    EXPECT_EQ(wide["k1500"], 1500) << "found again after the members moved";
    Json copy = wide;
    copy["new"] = 1;
    // 2000 less the erased "k5" plus "new" is 2000 again. The copy must look up its own members,
    // and the source must not gain the new one.
    EXPECT_EQ(copy.size(), 2000u);
    EXPECT_EQ(copy.find("k1999").value(), 1999);
    EXPECT_FALSE(wide.contains("new"));
    EXPECT_EQ(wide.dump().substr(0, 16), R"({"k0":-1,"k1":1,)");
}

TEST(Json, ParseJsonRefusesWhatIsPastItsBoundsWithTheReason) {
    // Builds depth opening brackets and as many closing ones: a valid text nested exactly that
    // deep.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const auto errorOf = [](const std::string& text, std::size_t maxBytes) {
        try {
            common::ParseJson(text, "F", maxBytes);
            return std::string();
        } catch (const JsonFormatError& e) {
            return std::string(e.what());
        }
    };
    // The messages are compared by their start only. In the last case the text is 8 bytes long
    // against a limit of 7, and both numbers are reported.
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string says; // the message starts with it; empty: read
    } cases[] = {
        {nested(common::kMaxJsonDepth), SIZE_MAX, ""},
        {nested(common::kMaxJsonDepth + 1), SIZE_MAX, "F: nested deeper than 512 levels"},
        {nested(100000), SIZE_MAX, "F: nested deeper than 512 levels"},
        {R"({"a": ")" + std::string(1000, '[') + R"(\""})", SIZE_MAX, ""}, // brackets and quotes in a text
        {R"({"coins": 1e400})", SIZE_MAX, "F: malformed JSON: number overflow parsing '1e400'"},
        {R"({"coins": )", SIZE_MAX, "F: malformed JSON: parse error"},
        {R"({"a": 1})", 7, "F: larger than 7 bytes (8)"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text, c.maxBytes).substr(0, c.says.size()), c.says) << c.says;
    EXPECT_THROW(common::ParseDocument(std::string(common::kMaxRecordBytes + 1, ' '), "PlayerData"), JsonFormatError);
    // A value built in memory, before it would be stored.
    Json deep = Json::array();
    // The first array is one level and each turn wraps it in another, so deep ends one level past
    // the limit. Its only element, deep[0], is exactly at the limit and is accepted.
    for (std::size_t i = 0; i < common::kMaxJsonDepth; ++i) deep = Json::array({std::move(deep)});
    EXPECT_TRUE(common::NestsTooDeep(deep));
    EXPECT_FALSE(common::NestsTooDeep(deep[0]));
}
