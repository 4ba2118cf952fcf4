#pragma once
#include <string>
#include <vector>

// The gallery's unlock keys. A background seen in an episode unlocks "ep{0}:{1}" (episode index,
// background name); a background with variants also unlocks "ep{0}:{1}:{2}:{3}" (episode index,
// background name, the variable that picks the variant, the variant's value). The episode index is
// the story's progress while the episode runs (0 for the first episode). Keys compare ignoring case.
class BackgroundID {
public:
    static std::string GetBackId(const std::string& back, int episodeId);
    static std::string GetBackVariantId(const std::string& back, int episodeId, const std::string& variable,
                                        const std::string& variant);

    // Whether the list holds the key, ignoring letter case.
    static bool Contains(const std::vector<std::string>& keys, const std::string& key);
    // Adds the key unless the list already holds it (ignoring case); true when it was added.
    static bool AddUnique(std::vector<std::string>& keys, const std::string& key);
};
