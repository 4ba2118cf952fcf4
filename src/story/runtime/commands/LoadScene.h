#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"

namespace Quillon {

// Changes the scene through the scene loader, covering the screen with `loadingImage` meanwhile. It
// does not go on: the new scene ends this flowchart. Only a scene that cannot be loaded lets the
// block go on, in the scene it is in.
//
// Documents name it "Quillon.LoadScene": "LoadScene" is the menu's button that enters a story through
// the loading screen.
class LoadScene : public Command {
public:
    static constexpr const char* DocumentType = "Quillon.LoadScene";

    StringData _sceneName;
    std::shared_ptr<const engine::Sprite> loadingImage;
    std::string sceneNameOLD; // kept, not read

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

} // namespace Quillon
