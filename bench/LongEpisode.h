#pragma once
// A generated episode as long as a player could meet: the workload of the load and playthrough
// benchmarks, read through the same road as a shipped scene.
#include <filesystem>
#include <string>

namespace engine {
class Host;
}

namespace bench {

// The text of a scene document in the game's own form: the story's catalogue ("StoryDB") and a
// "Flowchart" object whose integer variable
// "points" counts the lines. Each line adds 1 to it, then "If points >= line" says "Line N." (the
// else branch, never taken, says "Line N, out of order."); blocks of 100 lines ("Part1", "Part2", ...)
// each end on a two-option menu whose options both lead to the next block, the last block simply
// ends. The scene-start trigger runs "Part1".
std::string LongEpisode(int lines);

// A content folder holding the shipped packages (linked, not copied) and one package more whose only
// scene is `document`, under `sceneName`; removed with the object.
class EpisodeContent {
public:
    EpisodeContent(const std::string& document, const std::filesystem::path& shipped,
                   const std::string& sceneName = "LongEpisode");
    EpisodeContent(const EpisodeContent&) = delete; // owns the folder
    EpisodeContent& operator=(const EpisodeContent&) = delete;
    ~EpisodeContent();

    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& SceneFile() const { return sceneFile_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    std::filesystem::path root_;
    std::filesystem::path sceneFile_;
    std::string sceneName_;
};

// Makes the game's content delivery serve `content` to `host` and loads its scene as the game loads
// one (replacing the open scenes), stepping frames until the load is over. Gives the error, or "".
// The game's component types must be registered (RegisterGameContent) and, for the episode to play,
// a story made current first.
std::string LoadEpisodeScene(engine::Host& host, const EpisodeContent& content);

} // namespace bench
