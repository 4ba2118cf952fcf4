#include "engine/frontend/TerminalLines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

using namespace engine;

namespace {

// Lines arrive on a pipe in pieces, as a person types or a script pipes them.
TEST(TerminalLinesTest, PollsWholeLinesWithoutBlockingAndEndsWithTheInput) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    TerminalLines lines(fds[0]);
    EXPECT_FALSE(lines.Poll()); // nothing typed yet: no wait
    EXPECT_FALSE(lines.Ended());

    const std::string first = "1\r\nhel";
    ASSERT_EQ(write(fds[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    EXPECT_EQ(lines.Poll(), "1");
    EXPECT_FALSE(lines.Poll()); // half a line waits for the rest
    const std::string rest = "lo\n\nlast";
    ASSERT_EQ(write(fds[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    close(fds[1]);
    EXPECT_EQ(lines.Poll(), "hello");
    EXPECT_EQ(lines.Poll(), "");
    EXPECT_EQ(lines.Poll(), "last"); // the last line needs no line break
    EXPECT_FALSE(lines.Poll());
    EXPECT_TRUE(lines.Ended());
    lines.SetEcho(false); // not a terminal: nothing to change, nothing breaks
    close(fds[0]);
}

} // namespace
