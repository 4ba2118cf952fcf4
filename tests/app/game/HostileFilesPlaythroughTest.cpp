/*
 * Runs the game on input that breaks its limits or cannot be read, and checks how it reports this
 * and what it leaves on disk. A test plants a record, stored value, content file, setting or file
 * mode under a TempFolder, starts the game there and judges exit code, printed text and files.
 * Runs within a test share state only through the data folder, so their order matters, and tests
 * that need a fresh start remove that folder between cases. The last test starts two copies
 * through the shell, because they have to overlap.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game/GameRun.h"
#include "services/device/LocalDevice.h"
#include "services/store/Store.h"

using namespace game_run;

namespace {

std::filesystem::path Data(const TempFolder& folder) { return folder.Path() / "data"; }

// Keeps only the permission bits, so a regular file's 0100600 gives 0600. A path that cannot be
// examined gives 0, which equals neither 0600 nor 0700, so a missing file fails the comparison
// too.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Depth 3 gives "[[[]]]". The brackets balance at any depth, so a refusal is about the nesting and
// not about broken syntax.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A copy of the shipped content with one file replaced.
std::filesystem::path ContentWith(const TempFolder& folder, const std::string& file, const std::string& text) {
    const auto content = folder.Path() / "content";
    // Drops the file the previous case replaced, so only one file differs from the shipped
    // content. Without this the copy below would also throw on files that already exist.
    std::filesystem::remove_all(content);
    std::filesystem::copy(STORIES_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(content / file, std::ios::trunc) << text;
    return content;
}

std::string Arguments(const TempFolder& folder, const std::filesystem::path& content) {
    return "--data-dir " + Quoted(Data(folder).string()) + " --content " + Quoted(content.string()) +
           " --language English";
}

} // namespace

TEST(HostileFiles, ARecordPastTheBoundsIsRefusedOnImportWithTheReasonAndNothingIsStored) {
    TempFolder folder;
    // Each text breaks one bound: 9 << 20 is 9437184 characters against 8388608, and 1e400 is
    // beyond the largest double, about 1.8e308.
    const struct {
        std::string name, text, says;
    } cases[] = {
        {"deep.json", R"({"Version": 2, "x": )" + Nested(100000) + "}", "nested deeper than 512 levels"},
        {"deeper.json", R"({"Version": 2, "x": )" + Nested(200000) + "}", "nested deeper than 512 levels"},
        {"overflow.json", R"({"Version": 2, "coins": 1e400})", "malformed JSON: number overflow parsing '1e400'"},
        {"large.json", R"({"Version": 2, "x": ")" + std::string(9 << 20, 'a') + "\"}", "larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteScript(folder, c.name, c.text);
        const GameRun run = RunGame(folder, Common(folder) + " --import-record " + Quoted(file));
        EXPECT_EQ(run.exitCode, 2) << run.output << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors.substr(0, 500);
        EXPECT_NE(run.errors.find("nothing was stored"), std::string::npos) << run.errors.substr(0, 500);
        // Not even the folder may appear. This also lets the cases share one TempFolder without
        // cleaning up between them.
        EXPECT_FALSE(std::filesystem::exists(Data(folder)));
    }
}

TEST(HostileFiles, AStoredRecordThatCannotBeReadIsSetAsideAndTheGameStartsAndTakesAnImportAgain) {
    TempFolder folder;
    // This run creates the record's row. The UPDATE below changes nothing where no row exists.
    ASSERT_EQ(RunGame(folder, Common(folder)).exitCode, 0);
    // As a build without the bound stored it: the record nested 100,000 deep.
    const std::string path = "users/" + services::LocalDevice(Data(folder)).UniqueId();
    {
        // The block ends the store's lifetime before the game opens the same folder.
        services::Store store(Data(folder));
        services::Store::Statement(store, "UPDATE tree_rows SET value = ?2 WHERE path = ?1")
            .Bind(1, path)
            .Bind(2, R"({"Version": 2, "coins": 9, "x": )" + Nested(100000) + "}")
            .Run();
    }
    const GameRun opened = RunGame(folder, Common(folder));
    EXPECT_EQ(opened.exitCode, 0) << opened.output << opened.errors.substr(0, 500);
    const std::string setAside = "The stored value at \"" + path +
                                 "\" cannot be read (its value: nested deeper than 512 levels); it is kept aside";
    EXPECT_NE(opened.errors.find(setAside), std::string::npos) << opened.errors.substr(0, 500);
    // A value set aside counts as no record, so the game makes a new one instead of stopping.
    EXPECT_NE(opened.output.find("Record: created"), std::string::npos) << opened.output;

    const std::string file = WriteScript(folder, "mended.json", R"({"Version": 2, "coins": 77})");
    const GameRun imported = RunGame(folder, Common(folder) + " --import-record " + Quoted(file));
    EXPECT_EQ(imported.exitCode, 0) << imported.output << imported.errors.substr(0, 500);
    EXPECT_NE(imported.output.find("Coins: 77"), std::string::npos) << imported.output;
    // The run before already moved the bad value away, so this one must not meet it again.
    EXPECT_EQ(imported.errors.find("cannot be read"), std::string::npos) << "set aside once" << imported.errors;
}

TEST(HostileFiles, AContentFileThatCannotBeReadIsNamedOnTheErrorOutput) {
    TempFolder folder;
    std::string deepScene;
    // Each round opens an object and an array, so 20000 rounds nest 40000 levels. The second loop
    // closes them in matching order.
    for (int i = 0; i < 20000; ++i) deepScene += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) deepScene += "]}";
    const struct {
        std::string file, text, says;
    } cases[] = {
        // Read at boot: the game goes on without its dialogs.
        {"shell/Prefabs/ModalManager.json", R"({"objects": [{"name": "M", "tag": 1e400}]})",
         "ModalManager.json: malformed JSON: number overflow parsing '1e400'"},
        // Read when the episode opens, behind "Maintenance is under way".
        {"qy/scenes/QY1.json", R"({"objects": [)" + deepScene + "]}", "QY1.json: nested deeper than 512 levels"},
        {"qy/loading/QY_Loading.json", R"({"kind": )", "QY_Loading.json (asset loading/QY_Loading): malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(Data(folder));
        const auto content = ContentWith(folder, c.file, c.text);
        const GameRun run = RunGame(folder, Arguments(folder, content) + " --now 2026-12-28T09:00:00Z --auto first "
                                                                         "--lines 2");
        // The exit code is left open apart from -1, since the game may go on or stop depending on
        // which file is unreadable.
        EXPECT_NE(run.exitCode, -1) << "no crash";
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.output << run.errors;
    }
}

TEST(HostileFiles, ASettingThatIsNoWebAddressOrAnOversizedFileIsReportedAndTheDefaultsServe) {
    TempFolder folder;
    // The settings must be in place before the game's first start, so the test makes the folder
    // itself.
    std::filesystem::create_directories(Data(folder));
    const auto settings = Data(folder) / "settings.json";
    // The first address is 8 + 100000 bytes long against a bound of 2048, and the last file holds
    // over 2 << 20, or 2097152, bytes against 1048576.
    const struct {
        std::string text, says;
    } cases[] = {
        {R"({"probeUrl": "https://)" + std::string(100000, 'a') + "\"}",
         R"(The setting "probeUrl" in )" + settings.string() +
             " is no web address: The address is longer than 2048 bytes; its default is used"},
        {R"({"probeUrl": "file:///etc/passwd"})",
         R"(The setting "probeUrl" in )" + settings.string() +
             " is no web address: Only http and https addresses can be fetched; its default is used"},
        {R"({"webShopUrl": "https://shop.example.com/ a"})", R"(The setting "webShopUrl")"},
        {R"({"supportEmail": ")" + std::string(2 << 20, 'a') + "\"}",
         settings.string() + ": larger than 1048576 bytes ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::ofstream(settings, std::ios::trunc) << c.text;
        const GameRun run = RunGame(folder, Common(folder));
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors.substr(0, 500);
        EXPECT_NE(run.errors.find("settings: " + c.says), std::string::npos) << run.errors.substr(0, 500);
        EXPECT_NE(run.output.find("(the app's own, for the embedded cloud)"), std::string::npos) << run.output;
    }
}

TEST(HostileFiles, LooseModesInTheDataFolderAreTightenedWhenTheGameOpensIt) {
    TempFolder folder;
    // A run that plays keeps its last story in the device store.
    ASSERT_EQ(RunGame(folder, Common(folder) + " --now 2026-12-28T09:00:00Z --auto first --lines 1").exitCode, 0);
    const auto data = Data(folder);
    const char* files[] = {"device-id", "device-store.json", "game.log"};
    // Loosened only after a run has created everything, so the next run meets existing files with
    // the wrong modes.
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    for (const char* file : files) {
        // Changing the mode of a missing file would throw, so a file that was not written is named
        // here first.
        ASSERT_TRUE(std::filesystem::exists(data / file)) << file;
        std::filesystem::permissions(data / file, std::filesystem::perms(0644));
    }
    ASSERT_EQ(RunGame(folder, Common(folder)).exitCode, 0);
    // The folder keeps the owner's execute bit, without which its files could not be reached.
    EXPECT_EQ(Mode(data), 0700u);
    for (const char* file : files) EXPECT_EQ(Mode(data / file), 0600u) << file;
}

TEST(HostileFiles, OfTwoCopiesStartedAtOnceOneHasTheDataFolderAndTheOtherSaysAnotherCopyHoldsIt) {
    TempFolder folder;
    const std::string game = "timeout 120 " + Quoted(STORIES_GAME_EXE) + " " + Common(folder) + " --play";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Both copies start with no data folder, so they also compete to create it.
        std::filesystem::remove_all(Data(folder));
        // Each copy stays for a while, so the two overlap.
        const auto run = [&](const std::string& name) {
            const auto out = (folder.Path() / name).string();
            // The sleep holds back "quit" for two seconds. The status written is that of the
            // pipeline's last command, the game run under timeout.
            return "(sleep 2; echo quit) | " + game + " >" + Quoted(out + ".out") + " 2>" + Quoted(out + ".err") +
                   "; echo $? >" + Quoted(out + ".code");
        };
        // The first copy runs in the background and the second in front; wait then holds until the
        // first is done, so all files are complete when read.
        ASSERT_EQ(std::system(("(" + run("a") + ") & (" + run("b") + "); wait").c_str()), 0);
        const auto read = [&](const std::string& file) {
            std::ifstream in(folder.Path() / file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string codes = read("a.code") + read("b.code");
        // Either copy may win. Each echo ends in a newline, so "0\n1\n" means that a played and b
        // was turned away.
        EXPECT_TRUE(codes == "0\n1\n" || codes == "1\n0\n") << codes << read("a.err") << read("b.err");
        const std::string errors = read("a.err") + read("b.err");
        EXPECT_NE(errors.find("Another copy of the game holds the data folder " + Data(folder).string()),
                  std::string::npos)
            << errors;
        // The losing copy must stop with the message above, not run on into an error from the
        // database.
        EXPECT_EQ(errors.find("database is locked"), std::string::npos) << errors;
    }
}
