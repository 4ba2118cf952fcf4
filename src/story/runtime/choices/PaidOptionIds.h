#pragma once
#include <string>
#include <vector>

class Cover;

namespace Quillon {

// A bought menu option is remembered by its `Menu` command's item id in a list kept for the whole
// story (`purchasedCommands`), while item ids are given per flowchart. So no two paid options of
// one story may share an id, or buying one would make the other free: a story whose episodes do
// is refused. A paid option is a `Menu` with a price of 1 or more or a price item (its price comes
// from the cloud).
struct PaidOptionIds {
    // One message per id used again, naming the story, both episodes and the id; empty when sound.
    // The episodes are the scene documents of the shared content named the scene prefix + 1, 2, ...
    // up to the larger of the released and total counts; one that does not read is left to the
    // episode's own load, which reports it.
    static std::vector<std::string> Reused(const Cover& cover);
};

} // namespace Quillon
