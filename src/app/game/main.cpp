#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/DeviceClock.h"
#include "common/LogSink.h"
#include "common/Service.h"
#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/frontend/FrameDriver.h"
#include "engine/frontend/TerminalLines.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "flowchart/FrameworkCommands.h"
#include "player/Player.h"
#include "player/cloud/DBProcessor.h"
#include "player/startup/StartupSeams.h"
#include "rewards/AdsService.h"
#include "services/Settings.h"
#include "services/ads/EmbeddedAds.h"
#include "services/database/EmbeddedDatabase.h"
#include "services/device/LocalDevice.h"
#include "services/http/LoopbackProbe.h"
#include "services/store/Store.h"
#include "shell/autoplay/Autopilot.h"
#include "shell/autoplay/ChoiceStrategy.h"
#include "shell/settings/Button_localization.h"
#include "shell/startup/GameStartup.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/looks/NameText.h"
#include "story/runtime/say/SayDialog.h"

namespace {

constexpr const char* Usage =
    "usage: stories-game [--data-dir DIR] [--content DIR] [--language NAME] [--seed N]\n"
    "                    [--play [--verbose] | --script FILE [--until episode-end]\n"
    "                     | --auto STRATEGY [--until episode-end] [--lines N] [--slot N] [--watch-ads]]\n"
    "                    [--now TIME] [--import-record FILE] [--ads finished|skipped|failed|unavailable]\n"
    "Boots the game with the embedded services: checks reachability, picks the player's identity (the\n"
    "signed-in user, else this device's id), loads or creates the player record and loads the story\n"
    "menu. Then it is played in the terminal (when the input is a terminal, or with --play), plays a\n"
    "script, plays by itself (--auto), or prints what the menu shows and exits (input that is not a\n"
    "terminal, no --script or --auto).\n"
    "  --data-dir DIR     where the record store, the device id and settings.json live\n"
    "                     (default: $XDG_DATA_HOME/stories, else ~/.local/share/stories)\n"
    "  --content DIR      the content folder (default: $STORIES_CONTENT, else ./content, else the\n"
    "                     checkout's content folder beside the build)\n"
    "  --language NAME    show the game in NAME (a language of the content's localization tables,\n"
    "                     such as English or Russian) for this run; otherwise it starts in the\n"
    "                     language chosen last on this device, else the environment's (LC_ALL,\n"
    "                     LC_MESSAGES, LANG), else English\n"
    "  --play             play in the terminal, also when the input is a pipe. Each time the screen\n"
    "                     changes it prints what changed: panels opened and closed, texts and\n"
    "                     pictures shown anew, and the numbered buttons when they change (look\n"
    "                     prints the whole screen)\n"
    "  --verbose          while playing in the terminal, print the whole screen each time it\n"
    "                     changes: its frame number, every screen with all it shows, every button\n"
    "                     with its number or [-], and what plays\n"
    "  --script FILE      play the commands in FILE (one a line; - reads them from the input) and\n"
    "                     print what changes after each; ends at the script's end or at quit\n"
    "  --until episode-end  with --script: end once the episode's end shows (exit 1 when the script\n"
    "                     runs out before it); with --auto: end once the summary shows all its rows\n"
    "  --auto STRATEGY    play unattended from the menu and print what is shown and done: takes the\n"
    "                     daily reward when the menu offers it, taps each\n"
    "                     say line once it is written out and the title card once it takes taps,\n"
    "                     picks at each choice by STRATEGY, goes from an episode's summary back to\n"
    "                     the menu and on into the next episode. STRATEGY is first (the first option),\n"
    "                     cheapest (the lowest price it can pay, the first among equals), or a list\n"
    "                     such as 2,1,3 (the option at that position, one entry per choice in the\n"
    "                     order they come; the first option once the list is used up, the last\n"
    "                     option where the list names a position past those offered). A pick the\n"
    "                     coins do not pay for is left to the game to refuse; then the cheapest\n"
    "                     option it can pay for is taken instead. Without a stop point it plays until\n"
    "                     the story has no further episode or the energy to start one is out (exit 0)\n"
    "  --lines N          with --auto: end once N say lines of this run have been shown and read: the\n"
    "                     Nth is tapped like the others and the run ends as the game takes that tap,\n"
    "                     so a later run resumes at the line after it (at the Nth itself when a\n"
    "                     choice follows it: choices are no saved point)\n"
    "  --name TEXT        with --auto: the name typed where the story asks for one (1 to 24\n"
    "                     characters, no markup or control characters; Robin without it)\n"
    "  --slot N           with --auto: play in the story's save slot N (1 for the first): before Play\n"
    "                     it opens the preview's slots, buys slot N when it is locked (the run fails\n"
    "                     when the coins do not pay for it) and selects it\n"
    "  --watch-ads        with --auto: take the rewarded-video offer on each episode's summary and\n"
    "                     wait for its video to end before going on\n"
    "  --ads OUTCOME      how the rewarded videos of this run end: finished (the default: watched to\n"
    "                     the end, 2 coins paid), skipped (closed early), failed (cannot play) or\n"
    "                     unavailable (none ever loads). The videos are the game's own stand-ins:\n"
    "                     one loads a second after start-up and after each video, and plays for 3\n"
    "                     seconds of game time\n"
    "  --seed N           seed the game's randomness (0 to 4294967295) so a run repeats; --auto\n"
    "                     without it uses the seed 1\n"
    "  --now TIME         run with the device clock set to TIME at start-up (an ISO instant with its\n"
    "                     zone, such as 2026-12-27T10:00:00Z or 2026-12-27T13:00:00+03:00); it runs on\n"
    "                     from there, so timed rewards (the daily reward, energy) fall due as on that day\n"
    "  --import-record FILE  store the player record in FILE (its JSON text, of any record version) as\n"
    "                     the record of the user this run plays as: the signed-in user of the data\n"
    "                     folder, else this device's id (printed as \"User id\"), replacing the stored one.\n"
    "                     The run then loads it, upgrading an older form. A file that is not a record\n"
    "                     this game can load is refused (exit 2) and nothing is stored\n"
    "  --help             this text\n"
    "Keys while playing (and script commands), each followed by Enter:\n"
    "  N          press button [N]: a button keeps its number while it stays on screen; while a\n"
    "             dialog is open only its buttons have numbers\n"
    "  Enter      (an empty line, a space, or tap) tap: continue a say line, finish its typing\n"
    "  left, right  swipe left or right (a carousel shows the previous or next option)\n"
    "  language   switch to the next language, as the settings' language button does (kept as\n"
    "             this device's choice)\n"
    "  look       print the whole screen\n"
    "  wait N     (scripts only) let N frames (1/60 s each) pass\n"
    "  help       the full list of keys\n"
    "  quit       save the record and leave (exit 0; 1 when the record could not be saved)\n"
    "Lines in a script that start with # are skipped. The log goes to game.log in the data folder; the\n"
    "error output carries only what needs the player (start-up failures, bad arguments).\n"
    "With --auto the run saves the record as quit does wherever it ends, and the exit code is 0 when it\n"
    "reached its stop point (or, without one, the end of the story or of the energy), 1 when it got\n"
    "stuck (nothing to do and nothing changing for 20 s of game time: it prints what is shown), met a\n"
    "dialog it does not answer, could pay for no option, or the story or the energy ended before the\n"
    "stop point.\n"
    "Exit codes: 0 done, 1 start-up or the data folder failed or the record could not be saved when\n"
    "leaving, 2 bad arguments, an unreadable script or a record file that cannot be imported.\n";

// Auto: play when the input is a terminal, else show the menu and exit. Autopilot: --auto.
enum class Mode { Auto, Play, Script, Autopilot };

// The seed of an unattended run that names none, so its transcript repeats.
constexpr std::uint32_t DefaultAutopilotSeed = 1;

struct Options {
    std::filesystem::path dataFolder = services::DefaultDataFolder();
    std::optional<std::filesystem::path> content;
    Mode mode = Mode::Auto;
    std::string script; // a file, or "-" for the input
    std::optional<std::string> language;
    bool untilEpisodeEnd = false;
    bool verbose = false;
    std::optional<autoplay::ChoiceStrategy> strategy;
    int lines = 0;
    int slot = 0;
    std::optional<std::uint32_t> seed;
    bool seedIsDefault = false;
    services::AdOutcome ads = services::AdOutcome::Finished;
    bool watchAds = false;
    std::optional<common::DateTime> now; // UTC
    std::optional<std::filesystem::path> importRecord;
    std::optional<std::string> name;
};

// A whole decimal number from `low` to `high`, or nothing.
template <class T>
std::optional<T> WholeNumber(std::string_view text, T low, T high) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<Options> ParseArguments(int argc, char** argv, int& exitCode) {
    Options options;
    const auto fail = [&](const std::string& message) {
        std::cerr << "stories-game: " << message << "\n" << Usage;
        exitCode = 2;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--data-dir" || arg == "--content") {
            if (!hasValue) return fail(std::string(arg) + " needs a folder");
            (arg == "--data-dir" ? options.dataFolder : options.content.emplace()) = argv[++i];
        } else if (arg == "--language") {
            if (!hasValue || !*argv[i + 1]) return fail("--language needs a language name");
            options.language = argv[++i];
        } else if (arg == "--play") {
            options.mode = Mode::Play;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--script") {
            if (!hasValue) return fail("--script needs a file (or - for the input)");
            options.mode = Mode::Script;
            options.script = argv[++i];
        } else if (arg == "--auto") {
            if (!hasValue) return fail("--auto needs a strategy: first, cheapest, or option positions such as 2,1,3");
            std::string error;
            options.strategy = autoplay::ChoiceStrategy::Parse(argv[++i], error);
            if (!options.strategy) return fail("--auto: " + error);
        } else if (arg == "--lines") {
            const auto lines =
                hasValue ? WholeNumber<int>(argv[i + 1], 1, std::numeric_limits<int>::max()) : std::nullopt;
            if (!lines) return fail("--lines takes a whole number of say lines, 1 or more");
            options.lines = *lines;
            ++i;
        } else if (arg == "--slot") {
            const auto slot = hasValue ? WholeNumber<int>(argv[i + 1], 1, 1000) : std::nullopt;
            if (!slot) return fail("--slot takes a save slot's number, 1 to 1000");
            options.slot = *slot;
            ++i;
        } else if (arg == "--seed") {
            const auto seed =
                hasValue ? WholeNumber<std::uint32_t>(argv[i + 1], 0, std::numeric_limits<std::uint32_t>::max())
                         : std::nullopt;
            if (!seed) return fail("--seed takes a whole number from 0 to 4294967295");
            options.seed = *seed;
            ++i;
        } else if (arg == "--ads") {
            const auto outcome = hasValue ? services::ParseAdOutcome(argv[i + 1]) : std::nullopt;
            if (!outcome) return fail("--ads takes finished, skipped, failed or unavailable");
            options.ads = *outcome;
            ++i;
        } else if (arg == "--watch-ads") {
            options.watchAds = true;
        } else if (arg == "--now") {
            const auto when = hasValue ? common::DateTime::ParseIso(argv[i + 1]) : std::nullopt;
            if (!when || when->Kind() == common::DateTimeKind::Unspecified)
                return fail("--now takes an ISO instant with its zone, such as 2026-12-27T10:00:00Z");
            options.now = when->ToUniversalTime();
            ++i;
        } else if (arg == "--import-record") {
            if (!hasValue) return fail("--import-record needs a file");
            options.importRecord = argv[++i];
        } else if (arg == "--name") {
            // Refused rather than cleaned, so the name a run is asked to type is the name it stores.
            if (!hasValue || !*argv[i + 1] || Quillon::CleanName(argv[i + 1]) != argv[i + 1])
                return fail("--name takes a name of 1 to 24 characters without markup, control characters or "
                            "spaces at its ends");
            options.name = argv[++i];
        } else if (arg == "--until") {
            if (!hasValue || std::string_view(argv[i + 1]) != "episode-end") return fail("--until takes episode-end");
            ++i;
            options.untilEpisodeEnd = true;
        } else {
            return fail("unknown argument " + std::string(arg));
        }
    }
    if (options.strategy) {
        if (options.mode != Mode::Auto) return fail("--auto plays by itself: it goes with neither --script nor --play");
        options.mode = Mode::Autopilot;
    }
    if (options.untilEpisodeEnd && options.mode != Mode::Script && options.mode != Mode::Autopilot)
        return fail("--until goes with --script or --auto");
    if (options.lines > 0 && options.mode != Mode::Autopilot) return fail("--lines goes with --auto");
    if (options.name && options.mode != Mode::Autopilot) return fail("--name goes with --auto");
    if (options.slot > 0 && options.mode != Mode::Autopilot) return fail("--slot goes with --auto");
    if (options.watchAds && options.mode != Mode::Autopilot) return fail("--watch-ads goes with --auto");
    if (options.verbose && (options.mode == Mode::Script || options.mode == Mode::Autopilot))
        return fail("--verbose goes with playing in the terminal (--play), not with --script or --auto");
    if (options.mode == Mode::Autopilot && !options.seed) {
        options.seed = DefaultAutopilotSeed;
        options.seedIsDefault = true;
    }
    if (options.mode == Mode::Auto && isatty(STDIN_FILENO)) options.mode = Mode::Play;
    return options;
}

// A script's commands, one a line; lines starting with # are notes.
std::optional<std::vector<std::string>> ReadScript(const std::string& name) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (name != "-") {
        file.open(name);
        if (!file) return std::nullopt;
        in = &file;
    }
    std::vector<std::string> commands;
    for (std::string line; std::getline(*in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '#') continue;
        commands.push_back(line);
    }
    if (in->bad()) return std::nullopt;
    return commands;
}

std::filesystem::path ContentFolder(const Options& options, const char* argv0) {
    if (options.content) return *options.content;
    auto root = engine::ContentDelivery::DefaultRoot();
    if (std::filesystem::exists(root)) return root;
    // build/<kind>/stories-game sits two folders below the checkout.
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) {
        auto beside = exe.parent_path().parent_path().parent_path() / "content";
        if (std::filesystem::exists(beside)) return beside;
    }
    return root;
}

// The device clock runs from `start` on: the system clock shifted by the difference.
void StartClockAt(const common::DateTime& start) {
    const auto systemUtc = [] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        return common::DateTime::FromUnixMilliseconds(ms.count());
    };
    const std::int64_t shift = start.TicksSince(systemUtc());
    common::DeviceClock::SetSource([systemUtc, shift] { return systemUtc().AddTicks(shift); });
}

// The text of a record file this game can load; nullopt after saying why not.
std::optional<std::string> ReadRecordFile(const std::filesystem::path& file) {
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("it is not a file that can be read");
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) throw std::runtime_error("it cannot be read");
        DBProcessor::CheckStoredRecord(text);
        return text;
    } catch (const std::exception& e) {
        std::cerr << "stories-game: --import-record " << file.string() << ": " << e.what() << "; nothing was stored\n";
        return std::nullopt;
    }
}

// Stores `record` as the record of the user this run plays as (the signed-in one, else the device's
// id) before start-up loads it. False after saying why not.
bool ImportRecord(engine::Host& host, const std::string& record, const GameStartup::Services& services) {
    const auto user = services.auth ? services.auth->CurrentUser() : std::nullopt;
    const std::string uid = user ? user->id : services.device->UniqueId();
    auto write = services.database->WriteJson("users/" + uid, record);
    const auto asked = std::chrono::steady_clock::now();
    while (!write.IsDone() && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5)) {
        host.Step(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!write.IsCompleted()) {
        std::cerr << "stories-game: the imported record could not be stored for user " << uid << ": "
                  << (write.IsFaulted() ? write.Error().message : std::string("the store did not answer")) << "\n";
        return false;
    }
    std::cout << "Imported the record for user " << uid << "\n";
    return true;
}

// The error lines of the log, written from any thread: the first is kept, the reason should start-up
// fail. A content file that cannot be read (its errors start with its path) is said too, since the
// game shows only "Maintenance is under way" or leaves a piece out for it: at once after start-up,
// and those of a start-up that went on without the piece once it is done.
class LoggedErrors {
public:
    explicit LoggedErrors(std::string contentFolder) : content_(std::move(contentFolder)) {}
    void Keep(std::string_view line) {
        std::lock_guard lock(mutex_);
        if (line_.empty()) line_ = line;
        if (!line.starts_with(content_)) return;
        if (started_) std::cerr << "stories-game: " << line << "\n";
        else held_.emplace_back(line);
    }
    void Print() {
        std::lock_guard lock(mutex_);
        if (!line_.empty()) std::cerr << "stories-game: start-up failed: " << line_ << "\n";
    }
    void StartUpDone() {
        std::lock_guard lock(mutex_);
        for (const auto& line : held_) std::cerr << "stories-game: " << line << "\n";
        held_.clear();
        started_ = true;
    }

private:
    std::mutex mutex_;
    const std::string content_;
    std::string line_;
    std::vector<std::string> held_;
    bool started_ = false;
};

// Prints each dialog once, when it opens: body, error line and buttons (unless a front end shows it).
class DialogPrinter {
public:
    explicit DialogPrinter(bool print) : print_(print) {}
    // True when a dialog is open.
    bool Poll() {
        auto* modal = Halden::UI::Modal::ModalManager::Modal.Get();
        if (modal && modal != last_ && print_) {
            last_ = modal;
            std::cout << "Dialog: ";
            if (auto* generic = dynamic_cast<Halden::UI::Modal::GenericModal*>(modal)) {
                std::cout << (generic->m_Body ? generic->m_Body->Text() : "");
                if (generic->m_Error && generic->m_Error->GetObject().IsActive() && !generic->m_Error->Text().empty())
                    std::cout << " (" << generic->m_Error->Text() << ")";
            }
            std::cout << "\n  buttons:";
            for (const auto& button : modal->m_Buttons)
                if (button && button->GetObject().IsActive())
                    if (auto* label = button->GetObject().FindChild("Label"))
                        std::cout << " [" << label->Get<engine::UiText>()->Text() << "]";
            std::cout << "\n";
        }
        return modal && modal->IsActiveAndEnabled();
    }

private:
    bool print_;
    const void* last_ = nullptr;
};

// Ctrl-C (or a polite kill) while playing leaves as quit does, so the record is saved; an unattended
// run stopped so has not reached its end and exits 1.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

bool TapReachesTheStory(const engine::Host& host) {
    const std::uint64_t top = engine::ViewReader::Read(host).topObjectId;
    if (top == 0) return true;
    for (const auto* dialog : host.FindAll<Quillon::SayDialog>())
        for (const engine::Object* object = &dialog->GetObject(); object; object = object->Parent())
            if (object->Id() == top) return true;
    return false;
}

// Whoever plays, and the front end they play through: made before start-up, so a dialog there (the
// "Internet" dialog and its Retry) is answered the way the rest of the game is.
struct Front {
    Front(engine::Host& host, const Options& options, std::vector<std::string> commands)
        : driver(host), script(std::move(commands)) {
        // A tap lands as a touch at the screen's centre, what the say dialog's tap-to-continue reads. It
        // lands on what lies on top: a dialog or a panel that covers the story takes it, unless the say
        // dialog is part of it.
        const auto tap = [&host] {
            if (TapReachesTheStory(host)) engine::InputState::QueueTap(engine::InputState::ScreenCentre());
        };
        tapped = driver.Input().Tapped().Connect(tap);
        driver.Input().BindKey("tap", "tap, as Enter does", tap);
        driver.Input().BindKey("language", "switch to the next language, as the settings' language button does",
                               [] { Button_localization::SwitchToNext(); });
        // A swipe is a short drag across the screen's centre: one stretch, so one swipe.
        for (const auto& swipe : {std::pair{"left", -40.0f}, std::pair{"right", 40.0f}})
            driver.Input().BindKey(swipe.first,
                                   std::string("swipe ") + swipe.first + " (a carousel shows the " +
                                       (swipe.second < 0 ? "previous" : "next") + " option)",
                                   [dx = swipe.second] {
                                       const auto centre = engine::InputState::ScreenCentre();
                                       engine::InputState::QueueDrag(centre, {centre.x + dx, centre.y}, 1);
                                   });
        driver.SetVerbose(options.verbose);
        // Loading and the probe answer on other threads: unattended frames give them time.
        if (options.mode == Mode::Script || options.mode == Mode::Autopilot) driver.SetScriptPace(0.001);
        if (options.mode == Mode::Play) lines = std::make_unique<engine::TerminalLines>(STDIN_FILENO);
        if (options.mode == Mode::Autopilot) {
            autoplay::Autopilot::Settings settings{*options.strategy, options.untilEpisodeEnd, options.lines,
                                                   options.slot};
            if (options.name) settings.name = *options.name;
            settings.watchAds = options.watchAds;
            pilot = std::make_unique<autoplay::Autopilot>(host, settings);
        }
    }

    // Once, before the first frame a player reads.
    void Greet() {
        if (!lines || greeted) return;
        greeted = true;
        std::cout
            << "Type a number and Enter to press a button, Enter alone to tap, help for the keys, quit to leave.\n";
    }

    engine::FrameDriver driver;
    std::vector<std::string> script; // what is left of it
    std::unique_ptr<engine::TerminalLines> lines;
    std::unique_ptr<autoplay::Autopilot> pilot;
    Subscription tapped;
    bool greeted = false;
};

// Ctrl-C, a polite kill and a closed terminal end a run as quit does while `Interruptible` lives.
struct Interruptible {
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
    Interruptible() {
        for (int signal : Signals) std::signal(signal, OnInterrupt);
    }
    ~Interruptible() {
        for (int signal : Signals) std::signal(signal, SIG_DFL);
    }
};

bool DialogOpen() {
    const auto* modal = Halden::UI::Modal::ModalManager::Modal.Get();
    return modal && modal->IsActiveAndEnabled();
}

// A dialog that holds start-up up is the player's to answer: the front end runs until it closes.
// False when nobody answered it: a run that only shows the menu, the end of the input or the
// script, quit, or an unattended run that gave up.
bool AnswerStartupDialog(Front& front, const Options& options) {
    const Interruptible interruptible;
    switch (options.mode) {
    case Mode::Auto:
        return false;
    case Mode::Play:
        front.Greet();
        front.driver.RunInteractive(*front.lines, std::cout, engine::FrameDriver::Clock::Steady(),
                                    [] { return !DialogOpen() || interrupted != 0; });
        break;
    case Mode::Script: {
        std::size_t taken = 0;
        front.driver.RunScript(
            front.script, std::cout, 1, [] { return !DialogOpen(); }, &taken);
        front.script.erase(front.script.begin(), front.script.begin() + static_cast<std::ptrdiff_t>(taken));
        break;
    }
    case Mode::Autopilot:
        front.driver.RunUnattended(
            [&front](const engine::View& view) {
                if (!DialogOpen()) {
                    engine::PlayerMove done = engine::PlayerMove::Stop(0, {});
                    done.frameShown = false;
                    return done;
                }
                if (interrupted) return engine::PlayerMove::Stop(1, {"! interrupted"});
                return front.pilot->Decide(view);
            },
            std::cout);
        break;
    }
    return !DialogOpen();
}

// After start-up: the game is played through the terminal front end until quit, the end of the
// input or the script, then the record is saved as when the app goes to the background.
int Play(engine::Host& host, const Options& options, Front& front) {
    engine::FrameDriver& driver = front.driver;
    const auto episodeEnded = [] {
        auto* summary = engine::Host::Current().Find<Quillon::EndSeriesUI>();
        return summary != nullptr;
    };

    int exitCode = 0;
    if (options.mode == Mode::Script) {
        const bool ended = driver.RunScript(front.script, std::cout, 1,
                                            options.untilEpisodeEnd ? episodeEnded : std::function<bool()>{});
        if (options.untilEpisodeEnd && !ended) {
            std::cerr << "stories-game: the script ran out before the episode's end\n";
            exitCode = 1;
        }
    } else if (options.mode == Mode::Autopilot) {
        autoplay::Autopilot& pilot = *front.pilot;
        const std::string stop = pilot.StopPointText();
        std::cout << "Autopilot: strategy " << options.strategy->Describe() << "; seed " << *options.seed
                  << (options.seedIsDefault ? " (the default)" : "") << "; stops at "
                  << (stop.empty() ? "the story's end" : stop) << "\n";
        const Interruptible interruptible;
        exitCode = driver.RunUnattended(
            [&pilot](const engine::View& view) {
                if (interrupted) return engine::PlayerMove::Stop(1, {"! interrupted"});
                return pilot.Decide(view);
            },
            std::cout);
    } else {
        front.Greet();
        const Interruptible interruptible;
        driver.RunInteractive(*front.lines, std::cout, engine::FrameDriver::Clock::Steady(),
                              [] { return interrupted != 0; });
    }
    front.tapped.Reset();
    // Leaving saves the record (the pause hook), then lets that frame's work finish.
    host.SetPaused(true);
    host.Step(driver.StepSeconds());
    const auto save = DBProcessor::LastSave();
    const auto asked = std::chrono::steady_clock::now();
    while (!save.IsDone() && std::chrono::steady_clock::now() - asked < std::chrono::seconds(2)) {
        host.Step(driver.StepSeconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (save.IsCompleted()) {
        std::cout << "Saved; bye.\n";
        return exitCode;
    }
    // What was played since the last save that reached the store is lost: the player must know.
    const std::string reason = !save.IsDone()       ? std::string("the store did not answer in time")
                               : save.IsCancelled() ? std::string("the write was cancelled")
                                                    : save.Error().message;
    std::cout << "Not saved: " << reason << "\n";
    std::cerr << "stories-game: the record could not be saved (" << reason
              << "); this run's progress since its last save is lost\n";
    return exitCode != 0 ? exitCode : 1;
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = ParseArguments(argc, argv, exitCode);
    if (!options) return exitCode;

    // What the game keeps is the player's (the store holds the key behind its hashed codes): every
    // file and folder it makes is owner-only, the log and the journals the libraries make included.
    ::umask(077);
    if (options->seed) Quillon::FrameworkRandom().seed(*options->seed);
    if (options->now) StartClockAt(*options->now);
    // A record to import is read and checked before anything is written, as a script is.
    std::optional<std::string> importedRecord;
    if (options->importRecord && !(importedRecord = ReadRecordFile(*options->importRecord))) return 2;
    // The script is read before anything starts, so a bad one leaves the data folder as it was.
    std::vector<std::string> script;
    if (options->mode == Mode::Script) {
        auto read = ReadScript(options->script);
        if (!read) {
            std::cerr << "stories-game: cannot read the script " << options->script << "\n";
            return 2;
        }
        script = std::move(*read);
    }
    const auto content = ContentFolder(*options, argv[0]);
    if (!std::filesystem::is_directory(content)) {
        std::cerr << "stories-game: no content folder at " << content
                  << " (name one with --content DIR or $STORIES_CONTENT)\n";
        return 1;
    }
    // The tables come first, so a language they lack is refused before anything is written.
    if (!GameStartup::LoadTexts(content))
        std::cerr << "stories-game: no localization under " << content << "; texts show their keys\n";
    if (const auto& languages = engine::Localization::Languages();
        options->language && std::find(languages.begin(), languages.end(), *options->language) == languages.end()) {
        std::string known;
        for (const auto& language : languages) known += (known.empty() ? "" : ", ") + language;
        std::cerr << "stories-game: the content has no language " << *options->language << " (it has "
                  << (known.empty() ? std::string("none") : known) << ")\n";
        return 2;
    }

    const std::error_code ec = services::CreateOwnerOnlyFolder(options->dataFolder);
    if (ec || !std::filesystem::is_directory(options->dataFolder)) {
        std::cerr << "stories-game: cannot use the data folder " << options->dataFolder << ": "
                  << (ec ? ec.message() : "it is not a folder") << "\n";
        return 1;
    }
    // The log would bury what the player reads (the frames, the menu, start-up's outcome): it goes to
    // game.log in the data folder, and the error output keeps what the player must act on. The first
    // error start-up logs is kept: should start-up fail, it is the reason (a content error names its
    // file and field), and the player reads it without opening the log; later ones of content files
    // are said as they come.
    auto loggedErrors = std::make_shared<LoggedErrors>(content.string());
    if (auto sink = common::FileLogSink(options->dataFolder / "game.log"))
        common::SetLogSink([sink = std::move(sink), loggedErrors](common::LogLevel level, std::string_view text) {
            if (level == common::LogLevel::Error) loggedErrors->Keep(text);
            sink(level, text);
        });
    else
        std::cerr << "stories-game: cannot write the log " << options->dataFolder / "game.log"
                  << "; its warnings and errors go to the error output\n";
    auto loaded = services::Settings::Load(options->dataFolder);
    for (const auto& problem : loaded.problems) std::cerr << "settings: " << problem << "\n";
    const services::Settings& settings = loaded.settings;

    engine::Host host;
    auto workers = std::make_shared<engine::ThreadPoolExecutor>(2);
    host.SetWorkers(workers);

    // Content: scenes, templates and the dialog table come through the content delivery.
    GameStartup::LoadContent(host, content);
    // A package whose catalogue is malformed is left out; the player learns which file and key at once.
    for (const auto& problem : engine::ContentDelivery::Shared().Problems())
        std::cerr << "stories-game: " << problem << "\n";

    // The embedded services, all in the data folder. A store that cannot be opened or read ends the
    // run before anything is written.
    GameStartup::Embedded embedded;
    try {
        embedded = GameStartup::OpenEmbedded(options->dataFolder, workers.get());
    } catch (const std::exception& e) {
        std::cerr << "stories-game: cannot open the record store in " << options->dataFolder << ": " << e.what()
                  << "\n";
        common::ServiceRegistry::ResetAll();
        return 1;
    }
    GameStartup::WireServices(embedded.services);
    // There is no browser or mail app here: an address the game opens is shown for the player.
    if (auto device = std::dynamic_pointer_cast<services::LocalDevice>(embedded.services.device))
        device->SetUrlOpener([](const std::string& url) { std::cout << "opens outside the game: " << url << "\n"; });
    GameStartup::SeedCloud(*embedded.services.database, content);
    if (importedRecord && !ImportRecord(host, *importedRecord, embedded.services)) {
        common::ServiceRegistry::ResetAll();
        return 1;
    }
    // The log is in game.log, where the player does not look.
    if (const auto problem = embedded.services.deviceStore->Problem(); !problem.empty())
        std::cerr << "stories-game: " << problem << "\n";
    if (auto database = std::dynamic_pointer_cast<services::EmbeddedDatabase>(embedded.services.database))
        for (const auto& problem : database->Problems()) std::cerr << "stories-game: " << problem << "\n";
    // The language: this run's --language, else the device's last choice, else the environment's;
    // switches are kept from here on.
    GameStartup::StartLanguage(options->language);

    // The probe asks whether the cloud can be reached. The shipped probe addresses are placeholders
    // for a hosted cloud; while they are left as they are, the cloud is the embedded one on this
    // machine, so a loopback endpoint of the app answers for it and start-up needs no internet. A
    // settings file that names probe addresses is used as it stands.
    std::unique_ptr<services::LoopbackProbe> localProbe;
    GameStartup::BootOptions boot{settings.probeUrl, settings.probeFallbackUrl, {}};
    if (boot.probeUrl == services::Settings{}.probeUrl && boot.fallbackUrl == services::Settings{}.probeFallbackUrl) {
        localProbe = std::make_unique<services::LoopbackProbe>();
        if (localProbe->Running()) boot.probeUrl = boot.fallbackUrl = localProbe->Url();
    }

    // Start-up ends once the first scene is in or the loading screen has shown its error dialog; the
    // first-scene step is watched to learn which scene that is.
    std::optional<std::string> firstScene;
    std::optional<engine::Task<void>> firstLoad; // a load that fails ends the wait for the scene
    boot.steps.loadFirstScene = [&](const std::string& scene) {
        firstScene = scene;
        StartupSeams::LoadFirstScene = nullptr; // the default: the boot scene's loading screen
        firstLoad = StartupSeams::RunLoadFirstScene(scene);
        return *firstLoad;
    };
    // The rewarded videos: the game's own network, made at the ads step of start-up.
    boot.steps.initializeAds = [network = std::make_shared<services::EmbeddedAds>(options->ads), settings] {
        GDPRConsent::Initialize(network, settings);
    };
    const auto bootScene = GameStartup::BuildBootScene(host, boot);
    if (!bootScene.dialogs)
        std::cerr << "stories-game: the dialog service could not be made; dialogs are only logged\n";
    if (!bootScene.loadingScreen)
        std::cerr << "stories-game: the boot loading screen could not be made; the first scene loads without it\n";
    // The boot scene goes when the first scene comes in, so what it shows is read while it is there.
    const auto uidText = bootScene.uid;
    std::string uidShown;
    const std::string& probeUrl = boot.probeUrl;

    std::cout << "Stories: data folder " << options->dataFolder.string() << "\n"
              << "Reachability probe: " << probeUrl << (localProbe ? " (the app's own, for the embedded cloud)" : "")
              << "\n";

    Front front(host, *options, std::move(script));
    DialogPrinter dialogs(options->mode == Mode::Auto);
    bool stoppedAtDialog = false;
    auto started = std::chrono::steady_clock::now();
    auto last = started;
    const auto limit = std::chrono::seconds(60);
    const auto sceneIsIn = [&] { return firstScene && host.ActiveSceneName() == *firstScene; };
    while (!sceneIsIn() && std::chrono::steady_clock::now() - started < limit) {
        const auto now = std::chrono::steady_clock::now();
        host.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        if (auto* uid = uidText.Get()) uidShown = uid->Text();
        if (dialogs.Poll()) {
            // Someone playing answers it (Retry tests the connection again); with nobody there to press
            // a button, start-up stops at the dialog.
            if (!AnswerStartupDialog(front, *options)) {
                stoppedAtDialog = true;
                break;
            }
            started = last = std::chrono::steady_clock::now(); // the player's time is not start-up's
            continue;
        }
        if (firstLoad && firstLoad->IsDone() && !firstLoad->IsCompleted()) {
            std::cerr << "stories-game: the scene " << *firstScene << " did not load"
                      << (firstLoad->IsFaulted() ? ": " + firstLoad->Error().message : std::string()) << "\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the creation chain (offset and date writes) finish before the store closes.
    const auto creation = DBProcessor::CreationDone();
    while (!creation.IsDone() && std::chrono::steady_clock::now() - started < limit) {
        host.Step(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    host.Step(0.005);
    const bool arrived = sceneIsIn();
    if (arrived) host.Step(0.005); // the scene's first frame: its components start

    if (!uidShown.empty()) std::cout << uidShown << "\n";
    if (const auto problem = embedded.services.device->Problem(); !problem.empty())
        std::cerr << "stories-game: " << problem << "\n";
    if (firstScene) {
        const auto& record = Player::PlayerData();
        const bool created = DBProcessor::LastLoad() == DBProcessor::LoadOutcome::Created;
        std::cout << "User id: " << DBProcessor::GetUserID() << "\n"
                  << "Record: " << (created ? "created (none was stored for this id)" : "loaded from the store") << "\n"
                  << "Coins: " << record.coins << "\n"
                  << "Energy: " << record.energy << "\n"
                  << (arrived ? "Start-up done; the scene " + *firstScene + " is loaded.\n"
                              : "Start-up failed: the scene " + *firstScene +
                                    " could not be loaded through the loading screen (is the content complete?).\n");
        exitCode = arrived ? 0 : 1;
        if (arrived) loggedErrors->StartUpDone();
        else loggedErrors->Print();
        if (arrived && options->mode == Mode::Auto)
            std::cout << engine::TextRenderer::FrameText(engine::ViewReader::Read(host));
        if (arrived && options->mode != Mode::Auto) exitCode = Play(host, *options, front);
    } else {
        std::cout << (stoppedAtDialog ? "Start-up stopped at the dialog above.\n"
                                      : "Start-up did not finish within a minute.\n");
        loggedErrors->Print();
        exitCode = 1;
    }

    // Services go before the host's workers stop; the probe endpoint last.
    common::ServiceRegistry::ResetAll();
    embedded.services = {};
    embedded.store.reset();
    common::SetLogSink({});
    return exitCode;
}
