#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"
#include "engine/Host.h"
#include "engine/Task.h"

namespace engine {

// How far an operation has come, 0 to 1; the caller polls it once per frame.
class ContentProgress {
public:
    double Percent() const { return percent_.load(); }
    void Set(double percent) { percent_.store(percent); }

private:
    std::atomic<double> percent_{0};
};

// What a test makes the next matching operation do: report these progress values on successive
// frames, then complete, or fault with `failure` (when not empty) and `code`.
struct ContentScript {
    std::vector<double> progress;
    std::string failure;
    int code = 0;
};

enum class ContentCall { UpdateCatalogues, DownloadSize, Download, LoadAsset, LoadScene };

// The content-delivery system, as a local stand-in over the content folder (a remote catalogue
// would sit behind the same operations). See docs/content.md for the folder layout:
//
//   content/<package>/catalogue.json    labels, dependencies and declared sizes of the package
//   content/<package>/scenes/<Name>.json   scene documents, keyed by scene name
//   content/<package>/<path>.json       any other asset or template, keyed by <path>
//                                       ("Prefabs/SayDialog", "sprites/hero", "stories/QY_Cover")
//
// A key's dependencies are the key itself plus what the catalogue lists for it (keys or labels, taken
// transitively); a label stands for its keys. Downloading puts them in the local cache; the download
// size counts the bytes of what is not cached yet (a file's size on disk plus a picture beside it,
// unless the catalogue declares a size). Loading a key that is not cached downloads it on the way.
//
// Every operation completes on the main thread, at the main-queue phase of a later frame: one frame
// per progress step (one step unless a test scripts more). Loaded assets live in the asset store,
// one instance per key, until released.
class ContentDelivery {
public:
    explicit ContentDelivery(std::filesystem::path root, AssetStore& assets = AssetStore::Shared(),
                             ComponentRegistry& registry = ComponentRegistry::Shared());
    ContentDelivery(const ContentDelivery&) = delete; // hooked into a host and an asset store
    ContentDelivery& operator=(const ContentDelivery&) = delete;
    ~ContentDelivery();

    // The instance the game uses; Reset replaces it (tests, through their one reset helper).
    static ContentDelivery& Shared();
    static void Reset(std::filesystem::path root);
    static void Reset(); // drops the instance; the next Shared() makes one over DefaultRoot()
    // The content folder of this checkout: STORIES_CONTENT when set, else "content" in the working folder.
    static std::filesystem::path DefaultRoot();

    // Makes this the scene source of the host and the file locator of the asset store.
    void Attach(Host& host);

    // Re-reads every package's catalogue and file list; gives the names of the packages in use. A
    // malformed catalogue (bad JSON, a list that is not keys, a key no package has) refuses its own
    // package only: it keeps the catalogue it had, or is left out, and the problem is in Problems().
    Task<std::vector<std::string>> UpdateCatalogues();
    // What the last reading refused, each naming the catalogue file and the key, and what became of
    // the package.
    const std::vector<std::string>& Problems() const { return problems_; }
    Task<std::int64_t> GetDownloadSize(const std::string& key);
    Task<void> DownloadDependencies(const std::string& key, std::shared_ptr<ContentProgress> progress = nullptr);
    template <class T>
    Task<std::shared_ptr<T>> LoadAsset(const std::string& key) {
        return Run<std::shared_ptr<T>>(ContentCall::LoadAsset, key, nullptr, [this, key] {
            Require(key);
            Cache(key);
            return assets_.Load<T>(key);
        });
    }
    // Every asset under a label, in the order the catalogue lists them.
    template <class T>
    Task<std::vector<std::shared_ptr<T>>> LoadAssetsByLabel(const std::string& label) {
        return Run<std::vector<std::shared_ptr<T>>>(ContentCall::LoadAsset, label, nullptr, [this, label] {
            std::vector<std::shared_ptr<T>> found;
            for (const auto& key : KeysOfLabel(label)) {
                Cache(key);
                found.push_back(assets_.Load<T>(key));
            }
            return found;
        });
    }
    // Loads a scene document through the host (replacing the open scenes or adding to them).
    Task<void> LoadScene(const std::string& name, LoadMode mode = LoadMode::Replace,
                         std::shared_ptr<ContentProgress> progress = nullptr);

    void Release(const std::string& key) { assets_.Release(key); }
    std::size_t ReleaseUnused() { return assets_.ReleaseUnused(); }
    void ClearCache();

    // Lookups without waiting.
    bool HasKey(const std::string& key) const;
    bool HasScene(const std::string& name) const; // a scene document of that name
    bool IsCached(const std::string& key) const { return cached_.count(key) != 0; }
    std::vector<std::string> KeysOfLabel(const std::string& label) const;
    std::optional<std::filesystem::path> FileOf(const std::string& key) const;
    std::vector<std::string> Packages() const;

    // Tests: the next operation of that call on that key ("" for any key) follows the script.
    void Script(ContentCall call, const std::string& key, ContentScript script);

private:
    struct Entry {
        std::string package;
        std::filesystem::path file;
        bool scene = false;
        std::int64_t size = 0;
        std::vector<std::string> dependencies;
    };

    // One package as its folder and catalogue give it.
    struct Package {
        std::filesystem::path catalogue;
        std::map<std::string, Entry> entries;
        std::map<std::string, std::vector<std::string>> labels;
        std::map<std::string, std::vector<std::string>> dependencies;
        std::map<std::string, std::int64_t> sizes;
    };

    void Scan();
    Package ReadPackage(const std::filesystem::path& dir) const;
    // Builds the keys and labels of the packages in use; the first package that names a key none of
    // them has, with what it names, when there is one.
    std::optional<std::pair<std::string, std::string>> Merge(const std::map<std::string, Package>& packages);
    void Require(const std::string& key) const;
    std::vector<std::string> Closure(const std::string& key) const;
    void Cache(const std::string& key);
    ContentScript TakeScript(ContentCall call, const std::string& key);
    bool BuildScene(const std::string& name, Scene& into);

    template <class T>
    Task<T> Run(ContentCall call, const std::string& key, std::shared_ptr<ContentProgress> progress,
                std::function<T()> work) {
        auto source = std::make_shared<TaskSource<T>>();
        Task<T> task = source->GetTask();
        auto script = std::make_shared<ContentScript>(TakeScript(call, key));
        if (script->progress.empty()) script->progress.push_back(1.0);
        auto step = std::make_shared<std::function<void(std::size_t)>>();
        std::weak_ptr<std::function<void(std::size_t)>> weakStep = step;
        *step = [source, script, progress, work = std::move(work), weakStep,
                 alive = std::weak_ptr<int>(alive_)](std::size_t i) {
            if (alive.expired()) {
                source->SetCancelled();
                return;
            }
            if (progress) progress->Set(script->progress[i]);
            if (i + 1 < script->progress.size()) {
                auto next = weakStep.lock();
                Host::Current().MainQueue().Post([next, i] { (*next)(i + 1); });
                return;
            }
            if (!script->failure.empty()) {
                source->SetError(script->failure, script->code);
                return;
            }
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    source->SetResult();
                } else {
                    source->SetResult(work());
                }
            } catch (const std::exception& e) {
                source->SetError(e.what());
            }
        };
        // The chain keeps itself alive through the posted work; the weak self-reference avoids a cycle.
        Host::Current().MainQueue().Post([step] { (*step)(0); });
        return task;
    }

    std::filesystem::path root_;
    AssetStore& assets_;
    ComponentRegistry& registry_;
    Host* host_ = nullptr;
    std::map<std::string, Entry> entries_;
    std::map<std::string, std::vector<std::string>> labels_;
    std::map<std::string, Package> packages_; // the packages in use, by folder name
    std::vector<std::string> problems_;
    std::set<std::string> cached_;
    std::map<std::pair<ContentCall, std::string>, std::deque<ContentScript>> scripts_;
    std::string lastSceneError_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // pending steps of a deleted instance cancel
};

} // namespace engine
