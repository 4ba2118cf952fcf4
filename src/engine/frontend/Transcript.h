#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/frontend/View.h"

namespace engine {

// The compact record of a scripted run: for each new view, only what changed since the one before:
// panels closed and opened, texts, pictures and control states newly shown (or shown anew after a
// change), and the numbered controls when the offer changed. The first view reads as all new.
// Sound follows last: a channel's clips when they change ("music: theme", "music: none" once it
// stops), and each sound as it starts ("sound: knock").
class Transcript {
public:
    std::vector<std::string> Next(const View& view);
    void Reset();

private:
    using Key = std::tuple<std::uint64_t, int, int>; // object, kind, nth element of that kind on it
    std::map<Key, std::string> shown_;
    std::vector<ViewPanel> panels_;
    std::string offer_;
    std::map<std::string, std::string> channels_; // channel -> what it plays, as written
    std::map<std::string, int> sounding_;         // sound as written -> how many play at once
};

} // namespace engine
