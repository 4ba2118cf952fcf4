/*
 * Turns JSON documents into loading definitions and picks an episode's picture or template key
 * from them. Both lookups share one clamping helper, and pictures are loaded through the store
 * while the definition is being built.
 */
#include "shell/loading/LoadCover.h"

#include <algorithm>

#include "common/Json.h"

namespace {

// The list must not be empty: last would be -1, and std::clamp needs a low bound no higher than
// the high one. With three elements, index 5 gives element 2 and index -1 gives element 0.
template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// An absent or null member gives a null picture rather than an error.
std::shared_ptr<engine::Sprite> SpriteRef(const common::Json& d, const char* member, engine::AssetStore& s) {
    auto it = d.find(member);
    if (it == d.end() || it->is_null()) return nullptr;
    return s.Load<engine::Sprite>(it->get<std::string>());
}

} // namespace

std::shared_ptr<engine::Sprite> LoadCover::GetLoadingSprite(int episodeId) const {
    if (LoadingSpriteScreens.empty()) return loadingScreenCover;
    return Clamped(LoadingSpriteScreens, episodeId);
}

std::string LoadCover::GetLoadingScreen(int episodeId) const {
    if (LoadingScreens.empty()) return {};
    return Clamped(LoadingScreens, episodeId);
}

void RegisterLoadCoverKind(engine::AssetStore& store) {
    store.RegisterKind<LoadCover>("LoadCover", [](const std::string& key, const common::Json& d,
                                                  const std::filesystem::path&, engine::AssetStore& s) {
        auto c = std::make_shared<LoadCover>();
        // Without a name the last part of the key serves: "a/b" gives "b". A key with no slash is
        // kept whole, because npos + 1 wraps to 0.
        c->name = d.value("name", key.substr(key.find_last_of('/') + 1));
        c->scenePrefix = d.value("scenePrefix", std::string());
        c->loadingTips = d.value("loadingTips", std::vector<std::string>{});
        c->loadingScreenCover = SpriteRef(d, "loadingScreenCover", s);
        c->loadingBarEmpty = SpriteRef(d, "loadingBarEmpty", s);
        c->loadingBarFull = SpriteRef(d, "loadingBarFull", s);
        for (const auto& k : d.value("LoadingSpriteScreens", common::Json::array()))
            c->LoadingSpriteScreens.push_back(s.Load<engine::Sprite>(k.get<std::string>()));
        c->LoadingScreens = d.value("LoadingScreens", std::vector<std::string>{});
        return c;
    });
}
