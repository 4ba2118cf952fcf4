/*
 * Generates a long episode as scene text, puts it on disk as a content package and loads it into a
 * host. LongEpisode writes the components one after another and works out ids ahead of time,
 * because blocks and menus refer to components that come later in the text. EpisodeContent wraps
 * such a text in a temporary content folder beside links to the shipped packages, and
 * LoadEpisodeScene points content delivery at that folder and steps frames until the scene is in.
 * The EpisodeContent must therefore stay alive while its scene is being loaded.
 */
#include "LongEpisode.h"

#include "common/JsonValue.h"
#include "engine/ContentDelivery.h"
#include "engine/Host.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr int kLinesPerBlock = 100;
// The variable takes the first id; blocks and commands count up from 2.
constexpr int kPointsId = 1;
constexpr int kSetAdd = 2;             // SetOperator::Add
constexpr int kGreaterThanOrEqual = 5; // CompareOperator::GreaterThanOrEquals

using common::Json;

// One component entry a line, as generated documents are written.
void Append(std::string& text, const Json& component, bool first) {
    // The separator goes before the entry, so the last one leaves no trailing comma. Only the
    // first component of the list may pass true.
    text += first ? "\n" : ",\n";
    text += component.dump();
}

// Takes the id by value but advances the caller's itemId, so each call uses up exactly one item
// number. An indent of 0 is left out of the fields.
Json Command(const char* type, int id, int& itemId, int indent, Json fields = Json::object()) {
    Json entry = Json::object();
    entry["type"] = type;
    entry["id"] = id;
    entry["base"] = "Command";
    Json all = Json::object();
    all["itemId"] = itemId++;
    if (indent) all["indentLevel"] = indent;
    for (auto& [name, value] : fields.items()) all[name] = std::move(value);
    entry["fields"] = std::move(all);
    return entry;
}

Json IntegerOperand(int value) {
    Json data = Json::object();
    data["integerData"] = Json{{"ref", nullptr}, {"val", value}};
    return Json{{"variable", kPointsId}, {"data", std::move(data)}};
}

Json SayFields(const std::string& text) { return Json{{"storyText", text}}; }

} // namespace

std::string LongEpisode(int lines) {
    // Must equal the number of commands the line loop below appends, since block ids are computed
    // from it before those commands are written.
    constexpr int kCommandsPerLine = 6; // set, if, say, else, say, end
    // Rounds up: 250 lines give (250 + 99) / 100 = 3 blocks. Zero lines still give one empty
    // block, so the start trigger has something to point at.
    const int blocks = lines > 0 ? (lines + kLinesPerBlock - 1) / kLinesPerBlock : 1;
    // The story's catalogue, which variable changes look up, then the flowchart.
    std::string text = "{\"objects\": [\n{\"name\": \"StoryDB\", \"tag\": \"STORY_DB\", \"components\": "
                       "[{\"type\": \"StoryDB\"}]},\n{\"name\": \"Flowchart\", \"components\": [";
    // Room up front spares repeated copying of a large text; it is only an estimate, and the
    // string can still grow.
    text.reserve(static_cast<std::size_t>(lines) * 800 + 4096);

    Append(text, Json{{"type", "Flowchart"}, {"fields", Json{{"variables", Json::array({kPointsId})}}}}, true);
    Append(
        text,
        Json{{"type", "IntegerVariable"}, {"id", kPointsId}, {"base", "Variable"}, {"fields", Json{{"key", "points"}}}},
        false);

    // Ids in the order written: each block, then its commands, so a block knows its commands' and
    // the next block's ids before they are written.
    int nextId = kPointsId + 1;
    // Item numbers run separately from ids, start at 0 and are shared by blocks and commands.
    int itemId = 0;
    const int firstBlockId = nextId;
    for (int b = 0; b < blocks; ++b) {
        // Lines count from 1, so the second block covers 101 to 200; the last block is cut off at
        // the requested total.
        const int first = b * kLinesPerBlock + 1;
        const int last = std::min(lines, first + kLinesPerBlock - 1);
        const bool menu = b + 1 < blocks;
        const int blockId = nextId++;
        const int commands = (last - first + 1) * kCommandsPerLine + (menu ? 2 : 0);
        // With 250 lines the first block has id 2 and 100 * 6 + 2 = 602 commands with ids 3 to
        // 604, so the next block is 605. The two extra commands are the menu options, which the
        // last block lacks.
        const int nextBlockId = blockId + 1 + commands;

        // These ids are promised before the commands exist, so the commands must follow directly,
        // in this order, with nothing else taking an id in between.
        Json list = Json::array();
        for (int i = 0; i < commands; ++i) list.push_back(blockId + 1 + i);
        Append(text,
               Json{{"type", "Block"},
                    {"id", blockId},
                    {"fields", Json{{"itemId", itemId++},
                                    {"blockName", "Part" + std::to_string(b + 1)},
                                    {"commandList", std::move(list)}}}},
               false);
        for (int line = first; line <= last; ++line) {
            const std::string n = std::to_string(line);
            Append(text,
                   Command("SetVariable", nextId++, itemId, 0,
                           Json{{"anyVar", IntegerOperand(1)}, {"setOperator", kSetAdd}}),
                   false);
            Json condition = Json{{"compareOperator", kGreaterThanOrEqual}, {"anyVar", IntegerOperand(line)}};
            Append(text, Command("If", nextId++, itemId, 0, Json{{"conditions", Json::array({std::move(condition)})}}),
                   false);
            Append(text, Command("Say", nextId++, itemId, 1, SayFields("Line " + n + ".")), false);
            Append(text, Command("Else", nextId++, itemId, 0), false);
            Append(text, Command("Say", nextId++, itemId, 1, SayFields("Line " + n + ", out of order.")), false);
            Append(text, Command("End", nextId++, itemId, 0), false);
        }
        if (menu) {
            Append(text, Command("Menu", nextId++, itemId, 0, Json{{"text", "Go on"}, {"targetBlock", nextBlockId}}),
                   false);
            Append(text,
                   Command("Menu", nextId++, itemId, 0,
                           Json{{"text", "Go on, the other way"}, {"targetBlock", nextBlockId}}),
                   false);
        }
    }
    // Carries no id of its own and names the first block, whose id was noted before the loop.
    Append(text, Json{{"type", "GameStarted"}, {"fields", Json{{"parentBlock", firstBlockId}}}}, false);
    // Closes the component list and the Flowchart object, then the object list and the document.
    text += "\n]}\n]}\n";
    return text;
}

EpisodeContent::EpisodeContent(const std::string& document, const std::filesystem::path& shipped,
                               const std::string& sceneName)
    : sceneName_(sceneName) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stories-episode-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary content folder");
    root_ = pattern;
    // The targets are made absolute because a relative link would be resolved from the temporary
    // folder, not from the working directory.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                  root_ / entry.path().filename());
    const auto package = root_ / "generated";
    std::filesystem::create_directories(package / "scenes");
    std::ofstream(package / "catalogue.json") << "{}\n";
    sceneFile_ = package / "scenes" / (sceneName + ".json");
    // Binary mode writes the text byte for byte.
    std::ofstream out(sceneFile_, std::ios::binary);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
    if (!out) throw std::runtime_error("cannot write " + sceneFile_.string());
}

EpisodeContent::~EpisodeContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec); // the links go, not what they point at
}

std::string LoadEpisodeScene(engine::Host& host, const EpisodeContent& content) {
    // The root is set first, so that the shared delivery attached on the next line is the one
    // serving this content.
    engine::ContentDelivery::Reset(content.Root());
    engine::ContentDelivery::Shared().Attach(host);
    auto load = engine::ContentDelivery::Shared().LoadScene(content.SceneName());
    // The load advances with the host's frames; the limit of 20 keeps a stuck load from hanging
    // the benchmark and is reported below as not finished.
    for (int i = 0; i < 20 && !load.IsDone(); ++i) host.Step(1.0 / 60);
    if (load.IsCompleted()) return "";
    return load.IsFaulted() ? load.Error().message : "the load did not finish";
}

} // namespace bench
