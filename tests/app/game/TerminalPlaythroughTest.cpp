#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game/GameRun.h"
#include "support/TempFolder.h"

namespace {

using namespace game_run;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TerminalPlaythroughTest, AMalformedCatalogueIsRefusedAtOnceNamingItsFileAndKey) {
    TempFolder folder;
    const auto content = folder.Path() / "content";
    std::filesystem::copy(STORIES_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto catalogue = content / "qy" / "catalogue.json";
    std::string text = ReadFile(catalogue);
    const auto list = text.find("\"stories/QY/hair/bob\"");
    ASSERT_NE(list, std::string::npos) << text;
    text.insert(list, "7, "); // a label entry that is no key
    std::ofstream(catalogue) << text;

    const auto started = std::chrono::steady_clock::now();
    const GameRun run = RunGame(folder, "--data-dir " + Quoted((folder.Path() / "data").string()) + " --content " +
                                            Quoted(content.string()) + " --language English");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(30)) << "refused at once, not after start-up's minute";
    EXPECT_NE(run.errors.find("stories-game: Content catalogue " + catalogue.string() +
                              ": label QY_Shared_Cloth must be a list of keys; the package qy is left out"),
              std::string::npos)
        << run.errors;
    // The other packages load: the dialog service and the boot loading screen are there, so the
    // menu's failure (it names the refused story) is shown and start-up ends.
    EXPECT_EQ(run.errors.find("the dialog service could not be made"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("the boot loading screen could not be made"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output.find("Start-up did not finish within a minute"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
}

} // namespace
