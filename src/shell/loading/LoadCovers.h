/*
 * Keeps a list of loading definitions with a range-checked lookup by position.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "shell/loading/LoadCover.h"

// Every story's loading definition, in the loading scene.
class LoadCovers : public engine::Component {
public:
    std::vector<std::shared_ptr<LoadCover>> covers;

    // A negative id is refused before the cast, which would turn it into a huge index.
    std::shared_ptr<LoadCover> GetCover(int id) const {
        return id >= 0 && id < CoversCount() ? covers[static_cast<std::size_t>(id)] : nullptr;
    }
    int CoversCount() const { return static_cast<int>(covers.size()); }
};
