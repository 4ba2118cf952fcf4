/*
 * Checks numbered placeholder filling against expected texts: a number may repeat or come out of
 * order, true prints as True, and {5} without a sixth argument stays as written.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Log;

TEST(Log, FormatFillsNumberedPlaceholders) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {Log::Format("GOT CLOTH {0} {1}", 3, true), "GOT CLOTH 3 True"},
        {Log::Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {Log::Format("offset {0}", 1.5), "offset 1.5"},
        {Log::Format("{0} {5} {x} {}", false), "False {5} {x} {}"},
        {Log::Format("Forks.Count = {0}", std::size_t{3}), "Forks.Count = 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}
