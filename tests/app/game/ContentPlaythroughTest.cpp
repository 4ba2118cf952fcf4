// The demo story's own pieces as a player meets them in the built game, played unattended: the
// announced stat, the speakers sliding in, the tap hint, the cloud's price and the bought outfit on
// the hero's portrait.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game/GameRun.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/store/Store.h"

using namespace game_run;

namespace {

// The stretch of a transcript from the last "> " move before `line` up to it: what the frames
// showed on the way to that line.
std::string LeadUpTo(const std::string& out, std::size_t line) {
    const auto move = out.rfind("\n> ", line);
    return out.substr(move == std::string::npos ? 0 : move, line - (move == std::string::npos ? 0 : move));
}

// Sets the coat's price in the cloud's price node of the store in `dataFolder`, as an author
// editing the hosted node would; the game is not running.
void SetCoatPrice(const std::filesystem::path& dataFolder, int price) {
    services::EmbeddedDatabase db(std::make_shared<services::Store>(dataFolder));
    const auto read = db.Read("stories/QY/CLOTH");
    ASSERT_TRUE(read.IsCompleted() && read.Result().exists) << "the demo's price node is in the store";
    services::Json cloth = read.Result().Value();
    bool found = false;
    for (auto& entry : cloth)
        if (entry["id"] == 1) {
            entry["price"] = price;
            found = true;
        }
    ASSERT_TRUE(found) << cloth.dump();
    ASSERT_TRUE(db.Write("stories/QY/CLOTH", cloth).IsCompleted());
}

} // namespace

TEST(ContentPlaythroughTest, TheDemoAnnouncesSlidesInHintsPricesFromTheCloudAndDressesTheHero) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    const std::string& one = first.output;
    // The first line's speaker slides in before her line is written.
    const auto opening = one.find("text: Morning, sleepyhead.");
    ASSERT_NE(opening, std::string::npos) << one;
    const std::string before = LeadUpTo(one, opening);
    EXPECT_NE(before.find("picture: body_base"), std::string::npos) << before;
    EXPECT_NE(before.find("picture: portrait_slide"), std::string::npos) << before;
    // "Love" + 2 after the first line is announced.
    const auto announced = one.find("opened Stat(Clone)\npicture: heart\ntext: +2\ntext: Love", opening);
    EXPECT_NE(announced, std::string::npos) << one;

    SetCoatPrice(folder.Path() / "data", 9);

    const GameRun second = RunGame(folder, Common(folder) + " --auto 2 --until episode-end");
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    const std::string& two = second.output;
    // The title card waits for a tap and says so.
    const auto card = two.find("text: The Rain");
    ASSERT_NE(card, std::string::npos) << two;
    EXPECT_NE(two.find("text: Tap to continue", card), std::string::npos) << two;
    EXPECT_LT(two.find("text: Tap to continue", card), two.find("> tap (title card)", card)) << two;
    // The carousel shows the store's price, and charges it: 52 coins after the first episode.
    const auto chose = two.find("> chose 2 of 3: Coat (9 coins)");
    ASSERT_NE(chose, std::string::npos) << two;
    EXPECT_NE(two.find("text: Coat\ntext: 9\n", chose), std::string::npos) << two;
    const auto bought = two.find("> pressed Select", chose);
    ASSERT_NE(bought, std::string::npos) << two;
    EXPECT_NE(two.find("text: 43", bought), std::string::npos) << two;
    // Her next line shows her in it.
    const auto next = two.find("text: So? How do I look?", bought);
    ASSERT_NE(next, std::string::npos) << two;
    const std::string wearing = LeadUpTo(two, next);
    EXPECT_NE(wearing.find("picture: coat"), std::string::npos) << wearing;
    EXPECT_NE(wearing.find("picture: portrait_slide"), std::string::npos) << wearing;
}
