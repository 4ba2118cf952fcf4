#include "engine/AssetStore.h"

#include "common/Json.h"

#include "common/Global.h"

#include <fstream>
#include <sstream>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"

namespace engine {
namespace {

std::string LastSegment(const std::string& key) {
    const auto slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

std::shared_ptr<Sprite> ParseSprite(const std::string& fallbackName, const Json& data,
                                    const std::filesystem::path& file, const std::string& atlas) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = data.value("name", fallbackName);
    sprite->width = data.value("width", 0.0f);
    sprite->height = data.value("height", 0.0f);
    sprite->atlas = data.value("atlas", atlas);
    if (const std::string image = data.value("image", std::string()); !image.empty()) {
        // Picture paths are relative to the folder of the JSON file. A missing picture only logs a
        // warning and leaves imagePath as it was, so the sprite still loads.
        const auto path = file.parent_path() / image;
        if (std::filesystem::exists(path)) sprite->imagePath = path.string();
        else Log::Warning(Log::Format("Picture file {0} of sprite {1} is missing", path.string(), sprite->name));
    }
    return sprite;
}

} // namespace

AssetStore::AssetStore() { RegisterEngineKinds(); }

AssetStore& AssetStore::Shared() {
    static AssetStore store;
    return store;
}

namespace {
// Reset, nothing stays loaded and assets are found again through the default locator.
const common::OnReset resetAssets{[] {
    AssetStore::Shared().Clear();
    AssetStore::Shared().SetLocator(nullptr);
}};
} // namespace

void AssetStore::RegisterEngineKinds() {
    RegisterKind<Sprite>("Sprite", [](const std::string& key, const Json& data, const std::filesystem::path& file,
                                      AssetStore&) { return ParseSprite(LastSegment(key), data, file, ""); });
    RegisterKind<SpriteAtlas>(
        "SpriteAtlas", [](const std::string& key, const Json& data, const std::filesystem::path& file, AssetStore&) {
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->name = data.value("name", LastSegment(key));
            for (const auto& s : data.value("sprites", Json::array())) {
                // A standalone sprite can fall back to its key, but one in an atlas has no key of
                // its own, so its name is required.
                if (!s.is_object() || !s.contains("name"))
                    throw AssetError(key, "Atlas " + key + " has a sprite without a name");
                atlas->sprites.push_back(ParseSprite("", s, file, atlas->name));
            }
            return atlas;
        });
    RegisterKind<AudioClip>("AudioClip",
                            [](const std::string& key, const Json& data, const std::filesystem::path&, AssetStore&) {
                                auto clip = std::make_shared<AudioClip>();
                                clip->name = data.value("name", LastSegment(key));
                                clip->length = data.value("length", 0.0);
                                return clip;
                            });
    RegisterKind<Material>("Material",
                           [](const std::string& key, const Json& data, const std::filesystem::path&, AssetStore&) {
                               auto material = std::make_shared<Material>();
                               material->name = data.value("name", LastSegment(key));
                               return material;
                           });
}

Json AssetStore::ReadJsonFile(const std::string& key, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(key, "Cannot read " + file.string() + " (asset " + key + ")");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return common::ParseJson(text.str(), file.string() + " (asset " + key + ")");
    } catch (const common::JsonFormatError& e) {
        throw AssetError(key, e.what());
    }
}

std::shared_ptr<void> AssetStore::LoadErased(const std::string& key, std::type_index type) {
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        // The value is a void pointer, so this check is what stops a caller from treating one type
        // as another.
        if (it->second.type != type) throw AssetError(key, "Asset " + key + " is of another kind than asked for");
        return it->second.value;
    }
    // A parser receives the store and may load other assets. If a loads b and b loads a, the
    // second request for a finds its key here and throws instead of recursing without end.
    if (loading_.count(key)) throw AssetError(key, "Asset " + key + " refers to itself");
    const auto file = locator_ ? locator_(key) : std::nullopt;
    if (!file) throw AssetError(key, "No content package has asset " + key);
    const Json data = ReadJsonFile(key, *file);
    if (!data.is_object() || !data.contains("kind") || !data["kind"].is_string())
        throw AssetError(key, "Asset " + key + " (" + file->string() + ") has no kind");
    const std::string kind = data["kind"];
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) throw AssetError(key, "Asset " + key + " is of unknown kind " + kind);
    if (k->second.type != type) throw AssetError(key, "Asset " + key + " is a " + kind + ", not the kind asked for");

    // The key must leave loading_ on success and in both handlers, or the next load of it would be
    // reported as a reference to itself.
    loading_.insert(key);
    std::shared_ptr<void> value;
    try {
        value = k->second.parse(key, data, *file, *this);
    } catch (const AssetError&) {
        // An error from a nested load passes on unchanged and still names the asset that failed.
        loading_.erase(key);
        throw;
    } catch (const std::exception& e) { // wrong member types in the file
        loading_.erase(key);
        throw AssetError(key, "Malformed asset " + key + " (" + file->string() + "): " + e.what());
    }
    loading_.erase(key);
    PutErased(key, type, value);
    return value;
}

void AssetStore::PutErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
    // Drops the old value's entry in keys_, which overwriting loaded_ alone would leave behind
    // under the old address.
    Release(key);
    // Must come before the move below, after which value is null.
    keys_[value.get()] = key;
    loaded_.insert_or_assign(key, Loaded{type, std::move(value)});
}

void AssetStore::LogFailure(const AssetError& e) { Log::Error(e.what()); }

std::string AssetStore::KeyOf(const void* asset) const {
    auto it = keys_.find(asset);
    return it == keys_.end() ? std::string() : it->second;
}

// Asks the locator at most; the file is neither opened nor parsed here, so a load can still fail.
bool AssetStore::Exists(const std::string& key) const {
    return IsLoaded(key) || (locator_ && locator_(key).has_value());
}

// Gives up the store's own reference; an asset still held elsewhere lives on, but KeyOf no longer
// knows it.
void AssetStore::Release(const std::string& key) {
    auto it = loaded_.find(key);
    if (it == loaded_.end()) return;
    keys_.erase(it->second.value.get());
    loaded_.erase(it);
}

std::size_t AssetStore::ReleaseUnused() {
    // An asset held by another asset only is unused too once that one goes, so repeat until stable.
    std::size_t released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = loaded_.begin(); it != loaded_.end();) {
            // A count of one means only the store holds it. If a holds b and b is visited first, b
            // counts two and stays, a goes, and the next pass finds b at one.
            if (it->second.value.use_count() == 1) {
                keys_.erase(it->second.value.get());
                it = loaded_.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

// Registered kinds and the locator stay, so assets can be loaded again at once.
void AssetStore::Clear() {
    loaded_.clear();
    keys_.clear();
    loading_.clear();
}

} // namespace engine
