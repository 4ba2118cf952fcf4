#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include "app/game/GameRun.h"

using namespace game_run;

namespace {

// The zone the game is started in, put back afterwards (the game is a child of this process).
class GameZone {
public:
    explicit GameZone(const std::string& tz) {
        if (const char* value = std::getenv("TZ")) saved_ = value;
        setenv("TZ", tz.c_str(), 1);
    }
    ~GameZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
    }
    GameZone(const GameZone&) = delete;
    GameZone& operator=(const GameZone&) = delete;

private:
    std::optional<std::string> saved_;
};

GameRun RunInZone(const TempFolder& folder, const std::string& tz, const std::string& arguments) {
    GameZone zone(tz);
    return RunGame(folder, Common(folder) + " " + arguments);
}

// The last energy countdown a run showed, "hh:mm:ss"; empty when none showed. "00:00:00" is the
// video button's counter while a video is ready, not a countdown.
std::string LastCountdown(const std::string& output) {
    static const std::regex countdown("text: (\\d\\d:\\d\\d:\\d\\d)\n");
    std::string last;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), countdown); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "00:00:00") last = (*it)[1];
    return last;
}

// A zone on UTC that puts its clocks forward an hour from this second on, for two days: the
// daylight-saving change falls between a run that ended and the next one.
std::string ClocksGoForwardNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char rule[96];
    std::snprintf(rule, sizeof rule, "XST0XDT-1,%d/%02d:%02d:%02d,%d/%02d:%02d:%02d", utc.tm_yday, utc.tm_hour,
                  utc.tm_min, utc.tm_sec, (utc.tm_yday + 2) % 365, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return rule;
}

} // namespace

TEST(EpisodePlaythroughTest, ARestartAfterAnEpisodesEndKeepsWhatTheEpisodeEarned) {
    TempFolder folder;
    // Episode 1 to its end: the paid option, "Love" 5.
    const GameRun first = RunGame(folder, Common(folder) + " --auto 2 --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    ASSERT_NE(first.output.find("text: Love\ntext: +5\n"), std::string::npos) << first.output;

    // The story's preview, its restart panel, the episode restart and its question.
    const auto restart = WriteScript(folder, "restart.txt", "1\nwait 30\n4\nwait 30\n1\nwait 30\n1\nwait 60\nquit\n");
    const GameRun restarted = RunGame(folder, Common(folder) + " --script " + Quoted(restart));
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output << restarted.errors;
    const std::string& out = restarted.output;
    const auto asked = out.find("text: Restart the episode? The choices of this episode will be reset.");
    ASSERT_NE(asked, std::string::npos) << out;
    const auto answered = out.find("> pressed [1] OK", asked);
    ASSERT_NE(answered, std::string::npos) << out;
    const auto preview = out.find("opened Preview", answered);
    ASSERT_NE(preview, std::string::npos) << out;
    EXPECT_NE(out.find("text: 1 Season 2 Episode\n", preview), std::string::npos) << "progress stays\n" << out;
    EXPECT_NE(out.find("picture: heart\ntext: 5\n", preview), std::string::npos)
        << "the finished episode's Love stays\n"
        << out;

    // Episode 2 starts from what episode 1 left: its fork, and "Love" 5 at its start (the summary
    // counts from there: +1 on the followed road, +1 for the late evening).
    const GameRun next = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(next.exitCode, 0) << next.output << next.errors;
    EXPECT_NE(next.output.find(": episode 2 (QY_Cover progress 1)\n"), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("text: Last time you followed me into the rain. I remember."), std::string::npos)
        << next.output;
    EXPECT_NE(next.output.find("text: Love\ntext: +2\n"), std::string::npos) << next.output;
}

TEST(EpisodePlaythroughTest, TheRefillCountdownStaysRightWhenTheZoneChangesBetweenRuns) {
    TempFolder folder;
    // Both episodes played on UTC: the energy is spent, and the countdown to the next point runs.
    const GameRun played = RunInZone(folder, "UTC", "--auto first");
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    ASSERT_EQ(LastCountdown(played.output).substr(0, 4), "01:5") << played.output;

    // The same data folder in other zones, east and west, and across a daylight-saving change: the
    // same point is still under two hours away, not granted and not pushed back.
    const auto menu = WriteScript(folder, "menu.txt", "wait 120\nquit\n");
    const std::string zones[] = {"Etc/GMT-3", "Etc/GMT+5", ClocksGoForwardNow(), "UTC"};
    for (const auto& zone : zones) {
        const GameRun run = RunInZone(folder, zone, "--script " + Quoted(menu));
        ASSERT_EQ(run.exitCode, 0) << zone << "\n" << run.output << run.errors;
        EXPECT_EQ(LastCountdown(run.output).substr(0, 4), "01:5") << zone << "\n" << run.output;
    }
}
