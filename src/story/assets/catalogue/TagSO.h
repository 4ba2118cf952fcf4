#pragma once
#include <string>

// A story tag (authored data asset): its number, its place in a list of tags, and its texts. Stories
// may be tagged in content; nothing in the game sorts or filters by tags yet.
class TagSO {
public:
    int TagId = 0;
    int Order = 0;
    std::string Name;
    std::string Description;
};
