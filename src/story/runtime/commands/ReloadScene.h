#pragma once
#include <memory>

#include "engine/Sprite.h"
#include "flowchart/Command.h"

namespace Quillon {

// Loads the active scene again through the scene loader (covering the screen with `loadingImage`),
// and goes on until the new copy replaces it.
class ReloadScene : public Command {
public:
    std::shared_ptr<const engine::Sprite> loadingImage;

    void OnEnter() override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

} // namespace Quillon
