/*
 * Runs the game from the command line and checks what a typed name and a changed outfit leave
 * behind, both in the printed output and in the stored record. Runs within a test share one
 * TempFolder, so each continues from the record the run before it saved; playing episode 1 to its
 * end first is what brings the next run into episode 2. Between runs the record is read straight
 * from the store and searched as JSON. Output searches mostly start at the previous match, so they
 * check order as well as presence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/game/GameRun.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/store/Store.h"

using namespace game_run;

namespace {

// The playthrough of the demo story in the record store of `folder`, the game not running.
services::Json SavedPlaythrough(const TempFolder& folder) {
    const auto data = folder.Path() / "data";
    std::ifstream idFile(data / "device-id");
    std::string id;
    // The stream operator stops at whitespace, so a line end in the file cannot get into the
    // record's key.
    idFile >> id;
    services::EmbeddedDatabase db(std::make_shared<services::Store>(data));
    const auto read = db.Read("users/" + id);
    // Completion is tested first, so the result is looked at only once there is one. ADD_FAILURE
    // marks the test failed but does not stop it; the caller still gets an empty value, which the
    // is_object assertion below turns into a stop.
    if (!read.IsCompleted() || !read.Result().exists) {
        ADD_FAILURE() << "no record for " << id << (read.IsCompleted() ? "" : " (the read is not done)");
        return {};
    }
    const services::Json story = read.Result().Value()["Stories"]["QY_Cover"];
    // The slot is taken through SelectedIndex, so the playthrough returned is the one the player
    // has selected.
    return story["Slots"][story["SelectedIndex"].get<int>()]["Data"];
}

services::Json Character(const services::Json& playthrough, const std::string& id) {
    for (const auto& record : playthrough["characterDatas"])
        if (record["id"] == id) return record;
    // An id without a record gives an empty value and reports no failure here.
    return {};
}

// Each match adds 1 and every other entry 0. A name stored twice would give 2, so the tests expect
// exactly 1.
int Entries(const services::Json& playthrough, const std::string& name) {
    int entries = 0;
    for (const auto& variable : playthrough["variables"]) entries += variable["name"] == name;
    return entries;
}

} // namespace

// Episode 2 asks for the heroine's name, puts a hood on Mark and the coat on her by command. The
// autopilot types the name it is given; after a quit the saved playthrough carries the look and the
// name, and the resumed episode's later lines say it without asking again.
TEST(LooksPlaythroughTest, TheNameAndTheLookChangedByCommandSurviveAQuitAndAResume) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    // Stopping after three lines leaves episode 2 unfinished but past the name question, so the
    // later run has a position to resume from.
    const GameRun named = RunGame(folder, Common(folder) + " --auto first --lines 3 --name Zoe");
    ASSERT_EQ(named.exitCode, 0) << named.output << named.errors;
    const std::string& one = named.output;
    const auto asked = one.find("text: What is her name?\ntext: Anna\n");
    ASSERT_NE(asked, std::string::npos) << one;
    const auto typed = one.find("> typed the name Zoe\ninput: Field: \"Zoe\"\n> pressed OK\n", asked);
    ASSERT_NE(typed, std::string::npos) << one;
    EXPECT_NE(one.find("picture: mark_hood\n", typed), std::string::npos) << one;
    EXPECT_NE(one.find("text: Zoe. I would know you anywhere, even under this hood.\n", typed), std::string::npos)
        << one;

    const services::Json saved = SavedPlaythrough(folder);
    ASSERT_TRUE(saved.is_object()) << "the record is in the store";
    EXPECT_EQ(saved["currentCloth"], 1) << saved.dump();
    // Wearing the cloth is not enough: it must also be in the list of those available. The list is
    // searched because its order and other entries do not matter here.
    EXPECT_NE(std::find(saved["avalibleCloth"].begin(), saved["avalibleCloth"].end(), 1), saved["avalibleCloth"].end())
        << saved.dump();
    EXPECT_EQ(Character(saved, "Mark")["tempAccessoryRef"], "mark_hood") << saved.dump();
    EXPECT_EQ(Character(saved, "Anna")["characterName"], "Zoe") << saved.dump();
    EXPECT_EQ(Entries(saved, "Name"), 1) << saved.dump();

    // The other name is a decoy. Were the question asked again, the autopilot would have "Other"
    // to type, and the checks for Zoe below would fail.
    const GameRun resumed = RunGame(folder, Common(folder) + " --auto first --until episode-end --name Other");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output << resumed.errors;
    const std::string& two = resumed.output;
    EXPECT_EQ(two.find("What is her name?"), std::string::npos) << "the name is not asked again\n" << two;
    const auto hood = two.find("picture: mark_hood\n");
    // A hood that is never shown gives npos, the largest value, so this comparison fails for a
    // missing picture as well as for a late one.
    EXPECT_LT(hood, two.find("text: Welcome in! Sit anywhere you like.\n")) << "the resumed Mark wears the hood\n"
                                                                            << two;
    EXPECT_NE(two.find("text: Good to see you again, Zoe. Mark, that hood drips on my floor.\n"), std::string::npos)
        << two;
    const services::Json after = SavedPlaythrough(folder);
    EXPECT_EQ(Character(after, "Mark")["tempAccessoryRef"], "none") << "indoors the hood is off\n" << after.dump();
    EXPECT_EQ(Character(after, "Anna")["characterName"], "Zoe") << after.dump();
    // Still one entry after the second run, so resuming did not add another beside it.
    EXPECT_EQ(Entries(after, "Name"), 1) << after.dump();
}

// In the terminal the name is typed as text into the field and confirmed with Enter: markup is
// taken out before it is stored and shown.
TEST(LooksPlaythroughTest, TheTerminalTakesTheNameAsTypedText) {
    TempFolder folder;
    const GameRun first = RunGame(folder, Common(folder) + " --auto first --until episode-end");
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;

    // The numbers press what is on screen at that moment and the blank lines move the story on.
    // Then 8 picks the name field, the next line is the text for it, and submit confirms it.
    const std::string script = "1\nwait 30\n2\nwait 300\ntap\nwait 60\n\nwait 90\n\nwait 90\n"
                               "8\nZoe <b>Marie</b>\nsubmit\nwait 90\n\nwait 90\nquit\n";
    const GameRun played =
        RunGame(folder, Common(folder) + " --script " + Quoted(WriteScript(folder, "name.txt", script)));
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    const std::string& out = played.output;
    // The echo shows the input as typed, tags included; only the story line and the record must
    // have "Zoe Marie".
    const auto typed = out.find("> typed \"Zoe <b>Marie</b>\" into Field\n");
    ASSERT_NE(typed, std::string::npos) << out;
    EXPECT_NE(out.find("text: Zoe Marie. I would know you anywhere, even under this hood.\n", typed), std::string::npos)
        << out;
    EXPECT_EQ(Character(SavedPlaythrough(folder), "Anna")["characterName"], "Zoe Marie");
}

// --name is checked like the other options: a name the game would change is refused.
TEST(LooksPlaythroughTest, ANameTheGameWouldChangeIsRefused) {
    TempFolder folder;
    // One name for each reason: empty, markup, a leading space, and 30 characters where 24 is the
    // limit. The inner single quotes keep each name a single argument despite its spaces and angle
    // brackets.
    for (const std::string name : {"''", "'<b>Zoe</b>'", "' Zoe'", "'Zoe Anna Maria Theodora Louise'"}) {
        const GameRun run = RunGame(folder, Common(folder) + " --auto first --name " + name);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.errors.find("--name takes a name of 1 to 24 characters"), std::string::npos)
            << name << run.errors;
    }
    // Zoe is accepted elsewhere with --auto, so the refusal here comes from the missing option and
    // not from the name.
    const GameRun alone = RunGame(folder, Common(folder) + " --name Zoe");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.errors.find("--name goes with --auto"), std::string::npos) << alone.errors;
}
