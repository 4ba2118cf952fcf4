#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Json.h"

namespace engine {

// An asset that cannot be had: unknown key, unreadable or malformed file, or a kind other than the
// one asked for. The message names the key.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string key, const std::string& message) : std::runtime_error(message), key_(std::move(key)) {}
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// The loaded assets, one live instance per key while loaded (identity matters: prices are written
// into a story item at episode start and every holder must see them).
//
// An asset file is JSON with a "kind" member ("Sprite", "SpriteAtlas", "AudioClip", "Material", and
// whatever kinds the game registers). Files are found through a locator (the content delivery sets
// one over the content packages); assets made in memory are put in under a key of their own.
class AssetStore {
public:
    // The file of a key, or nothing when no package has it.
    using Locator = std::function<std::optional<std::filesystem::path>(const std::string& key)>;
    // Builds an asset of one kind from its file. `file` is the file's path (pictures lie beside it);
    // the parser may load further assets through the store (references by key).
    template <class T>
    using Parser = std::function<std::shared_ptr<T>(const std::string& key, const Json& data,
                                                    const std::filesystem::path& file, AssetStore& store)>;

    AssetStore();
    AssetStore(const AssetStore&) = delete; // holds the one live instance of every asset
    AssetStore& operator=(const AssetStore&) = delete;

    static AssetStore& Shared();

    void SetLocator(Locator locator) { locator_ = std::move(locator); }
    // The file of a key through the locator (templates and other documents are found this way too).
    std::optional<std::filesystem::path> Locate(const std::string& key) const {
        return locator_ ? locator_(key) : std::nullopt;
    }

    template <class T>
    void RegisterKind(const std::string& kind, Parser<T> parse) {
        kinds_.insert_or_assign(
            kind, KindEntry{std::type_index(typeid(T)),
                            [parse = std::move(parse)](const std::string& key, const Json& data,
                                                       const std::filesystem::path& file, AssetStore& store) {
                                return std::static_pointer_cast<void>(parse(key, data, file, store));
                            }});
    }

    // The live instance of a key, loading it on first use. Throws AssetError.
    template <class T>
    std::shared_ptr<T> Load(const std::string& key) {
        return std::static_pointer_cast<T>(LoadErased(key, std::type_index(typeid(T))));
    }
    // As Load, but nothing (and a logged error) in place of an exception.
    template <class T>
    std::shared_ptr<T> TryLoad(const std::string& key) {
        try {
            return Load<T>(key);
        } catch (const AssetError& e) {
            LogFailure(e);
            return nullptr;
        }
    }
    // The live instance when loaded, else nothing; never reads a file.
    template <class T>
    std::shared_ptr<T> Find(const std::string& key) const {
        auto it = loaded_.find(key);
        if (it == loaded_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(it->second.value);
    }
    // Makes an in-memory asset the live instance of a key (tests, authoring tools).
    template <class T>
    void Put(const std::string& key, std::shared_ptr<T> asset) {
        PutErased(key, std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(asset)));
    }

    // The key an asset was loaded or put under; empty for an asset the store does not hold.
    std::string KeyOf(const void* asset) const;
    bool IsLoaded(const std::string& key) const { return loaded_.count(key) != 0; }
    bool Exists(const std::string& key) const; // loaded, or a file the locator finds
    // Drops the store's hold on a key; holders keep their instance, the next Load reads it afresh.
    void Release(const std::string& key);
    // Releases every asset that nobody but the store holds; returns how many.
    std::size_t ReleaseUnused();
    void Clear();

    // Reads a JSON file, throwing AssetError(key) with the parser's message when it is malformed.
    static Json ReadJsonFile(const std::string& key, const std::filesystem::path& file);

private:
    struct KindEntry {
        std::type_index type;
        std::function<std::shared_ptr<void>(const std::string&, const Json&, const std::filesystem::path&, AssetStore&)>
            parse;
    };
    struct Loaded {
        std::type_index type;
        std::shared_ptr<void> value;
    };

    std::shared_ptr<void> LoadErased(const std::string& key, std::type_index type);
    void PutErased(const std::string& key, std::type_index type, std::shared_ptr<void> value);
    static void LogFailure(const AssetError& e);
    void RegisterEngineKinds();

    Locator locator_;
    std::map<std::string, KindEntry> kinds_;
    std::map<std::string, Loaded> loaded_;
    std::map<const void*, std::string> keys_;
    std::set<std::string> loading_; // keys being parsed, to report reference cycles
};

} // namespace engine
