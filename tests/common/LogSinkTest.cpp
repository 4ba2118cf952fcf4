/*
 * Checks where a log line ends up: on stderr when no sink is set, in a file through the file sink,
 * or in a capture that outlives a reset of the globals. The installed sink and the device clock
 * are shared by the whole process, so a test that changes them puts them back before it ends.
 * LogEveryLevel sends one text at four levels through common::Log, while the rotation test calls
 * its sink directly and never installs it. Read takes the file from disk while the sink is still
 * in use.
 */
#include "common/LogSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/DeviceClock.h"
#include "common/Global.h"
#include "support/LogCapture.h"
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

TEST(LogSinkTest, TheFileSinkStampsEveryLevelWithUtcTimeAndAppendsToAnEarlierRunsFile) {
    TempFolder folder;
    const auto file = folder.Path() / "game.log";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the sink opens the file.
    std::ofstream(file) << "[Info] an earlier run\n";
    // A zone far from UTC: the stamp is the UTC instant all the same.
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(5 * 60 + 30));
    common::DeviceClock::SetSource(
        [] { return common::DateTime(2026, 3, 1, 9, 30, 0, 125, common::DateTimeKind::Utc); });
    auto sink = common::FileLogSink(file);
    ASSERT_TRUE(sink);
    common::SetLogSink(sink);
    testing::internal::CaptureStderr();
    LogEveryLevel("now");
    // Flushed line by line: what a run that dies logged is on disk already.
    EXPECT_EQ(Read(file), "[Info] an earlier run\n"
                          "2026-03-01T09:30:00.125Z [Debug] now\n"
                          "2026-03-01T09:30:00.125Z [Info] now\n"
                          "2026-03-01T09:30:00.125Z [Warning] now\n"
                          "2026-03-01T09:30:00.125Z [Error] now\n");
    common::SetLogSink(nullptr);
    common::DeviceClock::Reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A file that cannot be opened gives an empty function, which tests false, and a missing
    // parent folder is not created.
    EXPECT_FALSE(common::FileLogSink(folder.Path())) << "a folder cannot be written as a file";
    EXPECT_FALSE(common::FileLogSink(folder.Path() / "missing" / "game.log"));
}

TEST(LogSinkTest, TheFileIsRotatedAtItsLimitKeepingOnePreviousFile) {
    TempFolder folder;
    const auto file = folder.Path() / "game.log";
    const auto previous = folder.Path() / "game.log.1";
    const std::string line(60, 'x'); // 60 + a 25-byte stamp and "[Info] " and a newline: 93 bytes a line
    // With the digit appended below a line is 94 bytes, so two take 188 of the 200 and a third
    // would reach 282.
    auto sink = common::FileLogSink(file, 200);
    ASSERT_TRUE(sink);
    for (int i = 0; i < 2; ++i) sink(common::LogLevel::Info, line + std::to_string(i));
    EXPECT_FALSE(std::filesystem::exists(previous)) << "two lines fit";
    sink(common::LogLevel::Info, line + "2");
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_NE(Read(previous).find(line + "1\n"), std::string::npos);
    EXPECT_EQ(Read(file).find(line + "1"), std::string::npos);
    EXPECT_NE(Read(file).find(line + "2\n"), std::string::npos);
    for (int i = 3; i < 7; ++i) sink(common::LogLevel::Info, line + std::to_string(i));
    // One previous file only, and neither grows past the limit.
    EXPECT_NE(Read(previous).find(line + "4\n"), std::string::npos) << Read(previous);
    EXPECT_NE(Read(file).find(line + "6\n"), std::string::npos) << Read(file);
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_LE(std::filesystem::file_size(previous), 200u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    // A run that starts on a file past the limit rotates it with its first line.
    sink = {};
    std::ofstream(file, std::ios::app) << std::string(300, 'y') << "\n";
    auto next = common::FileLogSink(file, 200);
    next(common::LogLevel::Info, "fresh");
    EXPECT_NE(Read(previous).find(std::string(300, 'y')), std::string::npos);
    EXPECT_NE(Read(file).find("[Info] fresh\n"), std::string::npos);
}

TEST(LogSinkTest, AResetOfTheGlobalsPutsTheDefaultSinkBackAndALiveCaptureKeepsCapturing) {
    bool leaked = false;
    // The sink holds a reference to a local variable, so it must be gone from the globals before
    // the test returns.
    common::SetLogSink([&leaked](common::LogLevel, std::string_view) { leaked = true; });
    common::Globals::ResetAll();
    leaked = false; // resets may log on their way
    testing::internal::CaptureStderr();
    LogEveryLevel("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] after\n[Error] after\n");
    EXPECT_FALSE(leaked);

    LogCapture capture;
    common::Globals::ResetAll();
    common::Log(common::LogLevel::Info, "kept");
    EXPECT_TRUE(capture.Contains("kept"));
}
