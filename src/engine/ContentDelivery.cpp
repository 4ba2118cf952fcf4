/*
 * Builds one catalogue of content keys and labels out of package folders and answers lookups,
 * downloads and loads from it. Scan reads each package on its own, then Merge joins them into
 * entries_ and labels_, which the lookups use. The task-returning operations hand their work to
 * Run, so it happens in a later frame against the catalogue as it stands then. Closure expands a
 * key into what it needs, and Cache records those keys in cached_, which download sizes are
 * counted against. Attach must come before a host can build scenes from here, and the destructor
 * undoes those hooks.
 */
#include "engine/ContentDelivery.h"
#include "common/Global.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/SceneDocument.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialisation.
std::unique_ptr<ContentDelivery>& SharedSlot() {
    static std::unique_ptr<ContentDelivery> shared;
    return shared;
}

// Cuts the extension off the whole relative path, keeping the folders: "sprites/hero.json" has 17
// characters, the extension 5, so the first 12 remain, "sprites/hero". The generic form uses
// forward slashes on every platform, so keys match the catalogues.
std::string KeyText(const std::filesystem::path& relative) {
    std::string key = relative.generic_string();
    return key.substr(0, key.size() - relative.extension().string().size());
}

// The message names the list but not the file; ReadPackage adds the file when it catches the
// error.
std::vector<std::string> TextList(const Json& v, const std::string& what) {
    if (!v.is_array()) throw std::runtime_error(what + " must be a list of keys");
    std::vector<std::string> list;
    for (const auto& k : v) {
        if (!k.is_string()) throw std::runtime_error(what + " must be a list of keys");
        list.push_back(k.get<std::string>());
    }
    return list;
}

} // namespace

ContentDelivery::ContentDelivery(std::filesystem::path root, AssetStore& assets, ComponentRegistry& registry)
    : root_(std::move(root)), assets_(assets), registry_(registry) {
    // A failed scan leaves an instance without keys instead of throwing, so a later
    // UpdateCatalogues can still fill it.
    try {
        Scan();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

ContentDelivery::~ContentDelivery() {
    // The stored pointer may outlive its host, so it is compared with the current host before it
    // is used. The hooks capture this and must not remain after destruction.
    if (host_ && Host::TryCurrent() == host_) host_->SetSceneSource(nullptr);
    assets_.SetLocator(nullptr);
}

ContentDelivery& ContentDelivery::Shared() {
    auto& slot = SharedSlot();
    // Created on demand, also after a Reset. A reference obtained before a Reset is dangling
    // afterwards.
    if (!slot) slot = std::make_unique<ContentDelivery>(DefaultRoot());
    return *slot;
}

namespace {
const common::OnReset resetContentDelivery{[] { ContentDelivery::Reset(); }};
} // namespace

void ContentDelivery::Reset(std::filesystem::path root) {
    auto& slot = SharedSlot();
    // The old instance goes first: its destructor clears the asset store's locator, which would
    // otherwise wipe a hook set by its successor.
    slot.reset();
    slot = std::make_unique<ContentDelivery>(std::move(root));
}

void ContentDelivery::Reset() { SharedSlot().reset(); }

std::filesystem::path ContentDelivery::DefaultRoot() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("STORIES_CONTENT"); dir && *dir) return dir;
    return "content";
}

void ContentDelivery::Attach(Host& host) {
    host_ = &host;
    host.SetSceneSource([this](const std::string& name, Scene& into) { return BuildScene(name, into); });
    assets_.SetLocator([this](const std::string& key) -> std::optional<std::filesystem::path> {
        auto it = entries_.find(key);
        // Scene keys are withheld from the asset store, since scenes are built through the host;
        // FileOf still gives their path.
        if (it == entries_.end() || it->second.scene) return std::nullopt;
        return it->second.file;
    });
}

// ---- catalogue ----

void ContentDelivery::Scan() {
    // Thrown before anything is cleared, so a missing folder leaves the previous catalogue and
    // problem list in place.
    if (!std::filesystem::is_directory(root_)) throw std::runtime_error("No content folder at " + root_.string());
    std::vector<std::filesystem::path> dirs;
    for (const auto& dir : std::filesystem::directory_iterator(root_))
        if (dir.is_directory() && std::filesystem::exists(dir.path() / "catalogue.json")) dirs.push_back(dir.path());
    // Directory order is unspecified; sorting makes the order of reported problems repeatable.
    std::sort(dirs.begin(), dirs.end());

    // Each package stands alone: a malformed catalogue refuses its own package (which keeps the
    // catalogue it had, if any) and the others load.
    problems_.clear();
    std::map<std::string, Package> packages;
    std::set<std::string> refused;
    // The first refusal of a package falls back to its catalogue in packages_, the second drops
    // it. A package with no earlier catalogue is dropped at once.
    const auto refuse = [&](const std::string& name, const std::string& why) {
        const bool again = !refused.insert(name).second; // its previous catalogue did not fit either
        const auto before = packages_.find(name);
        const bool keep = !again && before != packages_.end();
        packages.erase(name);
        if (keep) packages.emplace(name, before->second);
        problems_.push_back(why + "; the package " + name + (keep ? " keeps its previous catalogue" : " is left out"));
        Log::Error(problems_.back());
    };
    for (const auto& dir : dirs) {
        const std::string name = dir.filename().string();
        try {
            packages.emplace(name, ReadPackage(dir));
        } catch (const std::exception& e) {
            refuse(name, e.what());
        }
    }
    // A package that names a key no package in use has is refused in turn, until all agree.
    while (const auto problem = Merge(packages)) refuse(problem->first, problem->second);
    packages_ = std::move(packages);
}

ContentDelivery::Package ContentDelivery::ReadPackage(const std::filesystem::path& dir) const {
    const std::string name = dir.filename().string();
    const auto catalogueFile = dir / "catalogue.json";
    Package package{catalogueFile, {}, {}, {}, {}};
    Json catalogue;
    try {
        catalogue = AssetStore::ReadJsonFile(name, catalogueFile);
    } catch (const AssetError& e) {
        throw std::runtime_error(std::string("Content catalogue: ") + e.what());
    }
    const auto fail = [&](const std::string& message) {
        throw std::runtime_error("Content catalogue " + catalogueFile.string() + ": " + message);
    };
    if (!catalogue.is_object()) fail("must be a JSON object");

    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        // The catalogue itself is not content, and files without a .json extension get no key of
        // their own.
        if (!item.is_regular_file() || item.path().extension() != ".json" || item.path() == catalogueFile) continue;
        const auto relative = std::filesystem::relative(item.path(), dir);
        Entry entry{name, item.path(), false, static_cast<std::int64_t>(item.file_size()), {}};
        std::string key = KeyText(relative);
        // Scenes are keyed by bare file name, whatever subfolder they are in: "scenes/Town.json"
        // becomes "Town", not "scenes/Town".
        if (relative.begin() != relative.end() && *relative.begin() == "scenes") {
            entry.scene = true;
            key = item.path().stem().string();
        }
        // A picture or sound beside the metadata travels with it.
        for (const auto& sibling : std::filesystem::directory_iterator(item.path().parent_path()))
            if (sibling.is_regular_file() && sibling.path().stem() == item.path().stem() &&
                sibling.path().extension() != ".json")
                entry.size += static_cast<std::int64_t>(sibling.file_size());
        package.entries.emplace(key, std::move(entry));
    }
    try {
        if (catalogue.contains("labels")) {
            if (!catalogue["labels"].is_object()) fail("\"labels\" must map label names to key lists");
            for (const auto& [label, keys] : catalogue["labels"].items())
                package.labels[label] = TextList(keys, "label " + label);
        }
        if (catalogue.contains("dependencies")) {
            if (!catalogue["dependencies"].is_object()) fail("\"dependencies\" must map keys to key lists");
            for (const auto& [key, deps] : catalogue["dependencies"].items())
                package.dependencies[key] = TextList(deps, "dependencies of " + key);
        }
        if (catalogue.contains("sizes")) {
            if (!catalogue["sizes"].is_object()) fail("\"sizes\" must map keys to byte counts");
            for (const auto& [key, size] : catalogue["sizes"].items()) {
                // Fractions such as 1.5 and negative numbers are refused; zero is accepted.
                if (!size.is_number_integer() || size.get<std::int64_t>() < 0)
                    fail("size of " + key + " must be a byte count");
                package.sizes[key] = size.get<std::int64_t>();
            }
        }
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        // Errors from fail already name the file and pass through unchanged. Those from TextList
        // do not, so they go through fail to gain the prefix.
        if (text.rfind("Content catalogue", 0) == 0) throw;
        fail(text);
    }
    return package;
}

// Starts from empty tables and adds all entries and labels before checking any reference, because
// a package may name keys of one that comes later. When a problem is returned the tables are half
// built, and Scan must merge again.
std::optional<std::pair<std::string, std::string>> ContentDelivery::Merge(
    const std::map<std::string, Package>& packages) {
    entries_.clear();
    labels_.clear();
    for (const auto& [name, package] : packages)
        for (const auto& [key, entry] : package.entries) {
            // Packages are visited in name order, so for a duplicate key the alphabetically first
            // package wins.
            if (const auto there = entries_.find(key); there != entries_.end()) {
                Log::Warning(Log::Format("Content key {0} of package {1} is already in package {2}; the first is kept",
                                         key, name, there->second.package));
                continue;
            }
            entries_.emplace(key, entry);
        }
    for (const auto& [name, package] : packages)
        for (const auto& [label, keys] : package.labels) {
            // Packages sharing a label name extend one list, in package order; repeated keys stay
            // in it.
            auto& list = labels_[label];
            list.insert(list.end(), keys.begin(), keys.end());
        }
    for (const auto& [name, package] : packages) {
        // Structured bindings cannot be captured by a lambda before C++20, so the name is copied
        // into owner.
        const auto problem = [&, owner = name, file = package.catalogue.string()](const std::string& what) {
            return std::make_pair(owner, "Content catalogue " + file + ": " + what);
        };
        // A label may list keys but not other labels, whereas a dependency below may be either.
        for (const auto& [label, keys] : package.labels)
            for (const auto& k : keys)
                if (!entries_.count(k)) return problem("label " + label + " lists unknown key " + k);
        for (const auto& [key, deps] : package.dependencies) {
            const auto it = entries_.find(key);
            if (it == entries_.end()) return problem("dependencies of unknown key " + key);
            for (const auto& d : deps)
                if (!entries_.count(d) && !labels_.count(d))
                    return problem("key " + key + " depends on unknown key " + d);
            // The key may belong to another package. If several packages give dependencies for it,
            // the last in name order replaces the others.
            it->second.dependencies = deps;
        }
        for (const auto& [key, size] : package.sizes) {
            const auto it = entries_.find(key);
            if (it == entries_.end()) return problem("size of unknown key " + key);
            // A declared size replaces the total measured on disk, including the files beside the
            // metadata.
            it->second.size = size;
        }
    }
    return std::nullopt;
}

bool ContentDelivery::HasKey(const std::string& key) const { return entries_.count(key) || labels_.count(key); }

bool ContentDelivery::HasScene(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.scene;
}

void ContentDelivery::Require(const std::string& key) const {
    if (!HasKey(key)) throw std::runtime_error("Unknown content key " + key);
}

std::vector<std::string> ContentDelivery::KeysOfLabel(const std::string& label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<std::filesystem::path> ContentDelivery::FileOf(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.file;
}

std::vector<std::string> ContentDelivery::Packages() const {
    std::set<std::string> names;
    // Names are gathered from the entries, so a package whose keys all lost to earlier packages is
    // not listed.
    for (const auto& [_, e] : entries_) names.insert(e.package);
    return {names.begin(), names.end()};
}

// Depth-first walk with an explicit stack. Lists are pushed in reverse so that their first item is
// popped first. If a needs b and c, and b needs a, the result is a, b, c: the second visit to a is
// skipped, which also ends cycles. Labels are expanded but not put in the result.
std::vector<std::string> ContentDelivery::Closure(const std::string& key) const {
    Require(key);
    std::vector<std::string> order;
    std::set<std::string> seen;
    std::vector<std::string> todo{key};
    while (!todo.empty()) {
        const std::string k = todo.back();
        todo.pop_back();
        if (!seen.insert(k).second) continue;
        if (auto e = entries_.find(k); e != entries_.end()) {
            order.push_back(k);
            for (auto d = e->second.dependencies.rbegin(); d != e->second.dependencies.rend(); ++d) todo.push_back(*d);
        }
        if (auto l = labels_.find(k); l != labels_.end())
            for (auto d = l->second.rbegin(); d != l->second.rend(); ++d) todo.push_back(*d);
    }
    return order;
}

// Marks keys as present; no file is copied. An unknown key throws in Closure before anything is
// marked.
void ContentDelivery::Cache(const std::string& key) {
    for (const auto& k : Closure(key)) cached_.insert(k);
}

void ContentDelivery::ClearCache() {
    // Forgets the marks alone; assets already loaded stay in the store.
    cached_.clear();
    Log::Info("Content cache cleared");
}

// ---- operations ----

Task<std::vector<std::string>> ContentDelivery::UpdateCatalogues() {
    return Run<std::vector<std::string>>(ContentCall::UpdateCatalogues, "", nullptr, [this] {
        // Keys cached before the reading stay cached after it.
        Scan();
        return Packages();
    });
}

Task<std::int64_t> ContentDelivery::GetDownloadSize(const std::string& key) {
    // The key is captured by value because the work runs after this call has returned. With an
    // uncached entry of 5200 bytes and a cached one of 800, the answer is 5200.
    return Run<std::int64_t>(ContentCall::DownloadSize, key, nullptr, [this, key] {
        std::int64_t bytes = 0;
        for (const auto& k : Closure(key))
            if (!cached_.count(k)) bytes += entries_.at(k).size;
        return bytes;
    });
}

Task<void> ContentDelivery::DownloadDependencies(const std::string& key, std::shared_ptr<ContentProgress> progress) {
    return Run<void>(ContentCall::Download, key, std::move(progress), [this, key] { Cache(key); });
}

Task<void> ContentDelivery::LoadScene(const std::string& name, LoadMode mode,
                                      std::shared_ptr<ContentProgress> progress) {
    return Run<void>(ContentCall::LoadScene, name, std::move(progress), [this, name, mode] {
        Host& host = host_ ? *host_ : Host::Current();
        // The host reports just success or failure, so BuildScene leaves the reason here. Clearing
        // it first keeps an earlier failure's text out of this one.
        lastSceneError_.clear();
        if (!host.LoadScene(name, mode))
            throw std::runtime_error(lastSceneError_.empty() ? "Unknown scene " + name : lastSceneError_);
    });
}

// Called by the host as its scene source. Failures become false plus a stored message, so no
// standard exception passes through the host.
bool ContentDelivery::BuildScene(const std::string& name, Scene& into) {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.scene) {
        lastSceneError_ = "Unknown scene " + name;
        return false;
    }
    try {
        // Loading counts as downloading: the scene and its dependencies are marked before the
        // document is read.
        Cache(name);
        SceneDocument(registry_, assets_).LoadFile(it->second.file, into);
        return true;
    } catch (const std::exception& e) {
        lastSceneError_ = e.what();
        Log::Error(e.what());
        return false;
    }
}

void ContentDelivery::Script(ContentCall call, const std::string& key, ContentScript script) {
    // Scripts for the same call and key queue up and are used in the order they were added.
    scripts_[{call, key}].push_back(std::move(script));
}

// A script for the exact key goes before one for "", and each is used once. With one of both
// queued, the first call on "hero" takes its own, the second takes the general one, and the third
// gets an empty script, which Run turns into a single step to 1.0.
ContentScript ContentDelivery::TakeScript(ContentCall call, const std::string& key) {
    for (const std::string& k : {key, std::string()}) {
        auto it = scripts_.find({call, k});
        if (it != scripts_.end() && !it->second.empty()) {
            ContentScript s = std::move(it->second.front());
            it->second.pop_front();
            return s;
        }
    }
    return {};
}

} // namespace engine
