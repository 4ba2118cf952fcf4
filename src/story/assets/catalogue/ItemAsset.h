#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

// The record of an item pop-up (authored data asset): its picture and the text keys of its
// description and button label.
class ItemAsset {
public:
    std::shared_ptr<engine::Sprite> sprite;
    std::string textDescription;
    std::string textButton;
};
