#include "common/LogSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void LogEveryLevel(const std::string& text) {
    for (auto level :
         {common::LogLevel::Debug, common::LogLevel::Info, common::LogLevel::Warning, common::LogLevel::Error})
        common::Log(level, text);
}

} // namespace

TEST(LogSinkTest, WithoutASinkOnlyWarningsAndErrorsReachStderr) {
    common::SetLogSink(nullptr);
    testing::internal::CaptureStderr();
    LogEveryLevel("line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] line\n[Error] line\n");
}

TEST(LogSinkTest, TheFileSinkKeepsEveryLevelAndAppendsToAnEarlierRunsFile) {
    TempFolder folder;
    const auto file = folder.Path() / "game.log";
    std::ofstream(file) << "[Info] an earlier run\n";
    auto sink = common::FileLogSink(file);
    ASSERT_TRUE(sink);
    common::SetLogSink(sink);
    testing::internal::CaptureStderr();
    LogEveryLevel("now");
    // Flushed line by line: what a run that dies logged is on disk already.
    EXPECT_EQ(Read(file), "[Info] an earlier run\n[Debug] now\n[Info] now\n[Warning] now\n[Error] now\n");
    common::SetLogSink(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_FALSE(common::FileLogSink(folder.Path())) << "a folder cannot be written as a file";
    EXPECT_FALSE(common::FileLogSink(folder.Path() / "missing" / "game.log"));
}
