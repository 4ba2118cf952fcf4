#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "story/assets/current/Cover.h"

class StoryPreview;

// The story list of the menu: when it wakes it makes one card per story definition, in order. A
// story whose episodes give two paid options the same item id is left out (logged).
class Covers : public engine::Component {
public:
    std::vector<std::shared_ptr<Cover>> _covers; // in display order
    engine::Handle<StoryPreview> _preview;
    engine::Handle<engine::Object> _container; // parent of the cards
    std::string _storyprefab;                  // card template with a CoverUI

    // The first definition whose name is exactly id; null when there is none.
    std::shared_ptr<Cover> GetCover(const std::string& id) const;

protected:
    void OnWake() override;
};
