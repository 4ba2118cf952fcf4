/*
 * Reads a story definition from JSON into a Cover and registers that reader with the asset store.
 * Pictures and variables are given as keys and loaded through the same store, while absent plain
 * members get an empty or zero default.
 */
#include "story/assets/current/Cover.h"

#include "common/Json.h"

namespace {

template <class T>
std::shared_ptr<T> Ref(const common::Json& data, const char* member, engine::AssetStore& store) {
    // An absent member and an explicit null both mean no picture.
    if (!data.contains(member) || data[member].is_null()) return nullptr;
    return store.Load<T>(data[member].get<std::string>());
}

} // namespace

void RegisterCoverKind(engine::AssetStore& store) {
    store.RegisterKind<Cover>("Cover", [](const std::string& key, const common::Json& d,
                                          const std::filesystem::path& file, engine::AssetStore& s) {
        auto c = std::make_shared<Cover>();
        // Without a name member the last part of the key is used: "stories/QY_Cover" gives
        // "QY_Cover". For a key without a slash, npos + 1 wraps to 0 and the whole key is taken.
        c->name = d.value("name", key.substr(key.find_last_of('/') + 1));
        // The name keys the story's record: a bad one would make every save of the record fail.
        RequireRecordKey(key, file, d.contains("name") ? "name" : "name (the file's name)", c->name);
        c->scenePrefix = d.value("scenePrefix", std::string());
        c->storyID = d.value("storyID", 0);
        c->releasedEpisodeCount = d.value("releasedEpisodeCount", 0);
        c->totalEpisodeCount = d.value("totalEpisodeCount", 0);
        c->storyName = d.value("storyName", std::string());
        c->genreStory = d.value("genreStory", std::string());
        c->episodeNames = d.value("episodeNames", std::vector<std::string>{});
        c->TitleLoading = Ref<engine::Sprite>(d, "TitleLoading", s);
        c->TitleEndEpisode = Ref<engine::Sprite>(d, "TitleEndEpisode", s);
        c->wardrobeID = d.value("wardrobeID", std::string());
        c->_storyDescription = d.value("_storyDescription", std::string());
        c->storyDescription = d.value("storyDescription", std::vector<std::string>{});
        c->_cover = Ref<engine::Sprite>(d, "_cover", s);
        c->_previewCover = Ref<engine::Sprite>(d, "_previewCover", s);
        c->TitleCover = Ref<engine::Sprite>(d, "TitleCover", s);
        // Entries are loaded in file order, and each has to be a key; there is no null test here
        // as there is for pictures.
        for (const auto& k : d.value("variables", common::Json::array()))
            c->variables.push_back(s.Load<StoryAsset>(k.get<std::string>()));
        // An entry without backgrounds still adds an empty one, so the positions of later entries
        // do not shift.
        for (const auto& e : d.value("Content", common::Json::array()))
            c->Content.push_back({e.value("AllBackgrounds", std::vector<std::string>{})});
        return c;
    });
}
