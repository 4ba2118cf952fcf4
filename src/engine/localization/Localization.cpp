/*
 * Looks up texts in a process-wide table of one key-to-text map per language, using the map of the
 * current language. Listeners and the store sit in a separate binding that belongs to the current
 * host. UseLanguage is the one place that raises the change event, and SetLanguage goes through it
 * before calling the store. LoadFolder and SetLanguageEntries can also change the current language
 * or its texts, but they do so without telling listeners.
 */
#include "engine/localization/Localization.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/Global.h"
#include "engine/Host.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Table {
    std::vector<std::string> languages;
    std::map<std::string, Localization::Entries> entries;
    // Empty until a first language is loaded or added; lookups then find nothing.
    std::string current;
};

common::Global<Table> table;

Table& State() { return table; }

void Clear(LanguageBinding& binding) {
    binding.changed.Clear();
    // An empty store is a valid state: SetLanguage checks for it before calling.
    binding.store = nullptr;
}

HostPiece<LanguageBinding> binding{&Host::LanguageState, Clear};

LanguageBinding& Binding() { return binding.Get(); }

// Throws both when the file cannot be opened and when it is not valid JSON; LoadFolder catches
// either.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return nlohmann::json::parse(in);
}

} // namespace

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    // Everything is read into these locals and moved into the table only at the end, so a failure
    // halfway leaves the old table whole.
    std::vector<std::string> languages;
    std::map<std::string, Entries> entries;
    try {
        const auto index = ReadJson(folder / "languages.json");
        if (!index.is_object() || !index.contains("languages") || !index["languages"].is_array())
            throw std::runtime_error("languages.json must hold {\"languages\": [names...]}");
        for (const auto& name : index["languages"]) {
            if (!name.is_string() || name.get<std::string>().empty())
                throw std::runtime_error("a language name in languages.json is not a text");
            const auto language = name.get<std::string>();
            // This local hides the global table of the same name inside the loop.
            const auto table = ReadJson(folder / (language + ".json"));
            if (!table.is_object()) throw std::runtime_error(language + ".json must be an object of key: text");
            Entries texts;
            for (const auto& [key, text] : table.items()) {
                // One value that is not a string rejects the whole folder, not just its key or
                // language.
                if (!text.is_string())
                    throw std::runtime_error(language + ".json: the text of \"" + key + "\" is not a text");
                texts[key] = text.get<std::string>();
            }
            languages.push_back(language);
            entries[language] = std::move(texts);
        }
    } catch (const std::exception& e) {
        Log::Error(Log::Format("Localization table in {0} not loaded: {1}", folder.string(), e.what()));
        return false;
    }
    auto& state = State();
    state.languages = std::move(languages);
    state.entries = std::move(entries);
    // The current language survives a reload if the new table still has it. With "b" current and a
    // new list of "a", "c", it becomes "a"; with an empty list it becomes empty.
    if (!state.entries.contains(state.current))
        state.current = state.languages.empty() ? std::string() : state.languages.front();
    return true;
}

void Localization::SetLanguageEntries(const std::string& language, Entries entries) {
    auto& state = State();
    // This test must come before the assignment below, which creates the entry and would make
    // every language look known.
    if (!state.entries.contains(language)) state.languages.push_back(language);
    state.entries[language] = std::move(entries);
    if (state.current.empty()) state.current = language;
}

const std::vector<std::string>& Localization::Languages() { return State().languages; }

const std::string& Localization::CurrentLanguage() { return State().current; }

bool Localization::SetLanguage(const std::string& language) {
    // An unknown name stops here and never reaches the store. For a known one, listeners have run
    // before the store is called.
    if (!UseLanguage(language)) return false;
    if (auto& store = Binding().store) store(language);
    return true;
}

bool Localization::UseLanguage(const std::string& language) {
    auto& state = State();
    if (!state.entries.contains(language)) {
        Log::Warning(Log::Format("Language {0} is not in the localization table", language));
        return false;
    }
    // Set before the event is raised, so a listener that looks up texts gets the new language.
    // Choosing the language that is already current raises the event again.
    state.current = language;
    Binding().changed.Raise(language);
    return true;
}

std::optional<std::string> Localization::Find(const std::string& key) {
    const auto& state = State();
    const auto language = state.entries.find(state.current);
    if (language == state.entries.end()) return std::nullopt;
    const auto text = language->second.find(key);
    // An empty text counts as missing, so TextOrKey shows the key for it.
    if (text == language->second.end() || text->second.empty()) return std::nullopt;
    return text->second;
}

std::string Localization::TextOrKey(const std::string& key) { return Find(key).value_or(key); }

std::string Localization::TextOrEmpty(const std::string& key) { return Find(key).value_or(std::string()); }

// Works in one pass, and inserted values are not searched again, so a value that contains braces
// comes out as it is. If a token name is listed twice, the first one wins.
std::string Localization::FillTokens(const std::string& text, const Tokens& tokens) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const auto close = text.find('}', i + 1);
            if (close != std::string::npos) {
                // The name runs to the nearest closing brace. In "{{name}}" the first try is
                // "{name", which is unknown, so that brace is copied; the next one matches, and
                // the result is the value within single braces.
                const auto name = text.substr(i + 1, close - i - 1);
                const auto token =
                    std::find_if(tokens.begin(), tokens.end(), [&](const auto& t) { return t.first == name; });
                if (token != tokens.end()) {
                    out += token->second;
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

Event<const std::string&>& Localization::LanguageChanged() { return Binding().changed; }

void Localization::SetLanguageStore(std::function<void(const std::string&)> store) {
    // Replaces the store set before; an empty function turns storing off.
    Binding().store = std::move(store);
}

} // namespace engine
