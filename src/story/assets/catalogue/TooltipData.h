#pragma once
#include <string>

// One word tooltip of a story (authored data asset): the link id (matched without regard to letter
// case), the name shown as it stands and the localization key of the description.
class TooltipData {
public:
    std::string Id;
    std::string Name;
    std::string Description;
};
