#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game/GameRun.h"
#include "services/device/LocalDevice.h"
#include "services/store/Store.h"

using namespace game_run;

namespace {

std::filesystem::path Data(const TempFolder& folder) { return folder.Path() / "data"; }

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

} // namespace

TEST(HostileFiles, ARecordPastTheBoundsIsRefusedOnImportWithTheReasonAndNothingIsStored) {
    TempFolder folder;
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
        EXPECT_FALSE(std::filesystem::exists(Data(folder)));
    }
}

TEST(HostileFiles, AStoredRecordThatCannotBeReadIsSetAsideAndTheGameStartsAndTakesAnImportAgain) {
    TempFolder folder;
    ASSERT_EQ(RunGame(folder, Common(folder)).exitCode, 0);
    // As a build without the bound stored it: the record nested 100,000 deep.
    const std::string path = "users/" + services::LocalDevice(Data(folder)).UniqueId();
    {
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
    EXPECT_NE(opened.output.find("Record: created"), std::string::npos) << opened.output;

    const std::string file = WriteScript(folder, "mended.json", R"({"Version": 2, "coins": 77})");
    const GameRun imported = RunGame(folder, Common(folder) + " --import-record " + Quoted(file));
    EXPECT_EQ(imported.exitCode, 0) << imported.output << imported.errors.substr(0, 500);
    EXPECT_NE(imported.output.find("Coins: 77"), std::string::npos) << imported.output;
    EXPECT_EQ(imported.errors.find("cannot be read"), std::string::npos) << "set aside once" << imported.errors;
}
