#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game/GameRun.h"
#include "services/http/ListenThread.h"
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

// A probe address that fails (500) until `failures` requests have been answered, then answers 200:
// the network comes back while the "no internet" dialog is open.
class FlakyProbe {
public:
    explicit FlakyProbe(int failures) : failures_(failures) {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            if (answered_++ < failures_) res.status = 500;
            else res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = services::ListenInThread(server_);
    }
    ~FlakyProbe() {
        server_.stop();
        thread_.join();
    }
    // settings.json naming this probe for both addresses.
    void WriteSettings(const std::filesystem::path& dataFolder) const {
        std::filesystem::create_directories(dataFolder);
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/";
        std::ofstream(dataFolder / "settings.json")
            << R"({"probeUrl": ")" << url << R"(", "probeFallbackUrl": ")" << url << R"("})";
    }
    int Answered() const { return answered_; }

private:
    const int failures_;
    std::atomic<int> answered_{0};
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(TerminalPlaythroughTest, TheNoInternetDialogsRetryIsPressedAndStartUpGoesOnOnceTheNetworkIsBack) {
    TempFolder folder;
    // The first probe asks both addresses and fails; the Retry's probe finds the network back.
    FlakyProbe probe(2);
    probe.WriteSettings(folder.Path() / "data");
    const auto script = WriteScript(folder, "retry.txt", "1\nwait 60\n1\nwait 30\nquit\n");
    const GameRun run = RunGame(folder, Common(folder) + " --script " + Quoted(script));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const auto dialog = out.find("text: No internet connection. Check your network and try again.\nbuttons: [1] Retry\n"
                                 "> pressed [1] Retry\n");
    ASSERT_NE(dialog, std::string::npos) << out;
    const auto done = out.find("Start-up done; the scene menuNew is loaded.", dialog);
    ASSERT_NE(done, std::string::npos) << out;
    // The rest of the script plays the menu: the story card, its preview.
    EXPECT_NE(out.find("> pressed [1] Quiet Years", done), std::string::npos) << out;
    EXPECT_GE(probe.Answered(), 3) << "two failed requests, then the Retry's (and the loading screen's own)";

    // Unattended, a network that stays away is retried a few times, then the run says why it ends.
    FlakyProbe down(1000);
    down.WriteSettings(folder.Path() / "offline");
    const GameRun away = RunGame(folder, "--data-dir " + Quoted((folder.Path() / "offline").string()) + " --content " +
                                             Quoted(STORIES_CONTENT_DIR) + " --language English --auto first");
    EXPECT_EQ(away.exitCode, 1) << away.output;
    EXPECT_NE(away.output.find("! stuck: the cloud cannot be reached: \"No internet connection. Check your network and "
                               "try again.\" came back after 3 retries"),
              std::string::npos)
        << away.output;
    EXPECT_EQ(down.Answered(), 8) << "the first probe and three retries, two addresses each";
}

TEST(TerminalPlaythroughTest, TheReadmesAutoListPlaysTheShippedStoryTakingTheLastOptionWhereItAsksPastTheOffer) {
    TempFolder folder;
    const GameRun run = RunGame(folder, Common(folder) + " --auto 2,1,3");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto third =
        run.output.find("> the list asks for option 3 at choice 3, but 2 are offered: the last is taken\n"
                        "> chose 2 of 2: ");
    EXPECT_NE(third, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> stopped: the story has no further episode to play", third), std::string::npos)
        << run.output;
}

} // namespace
