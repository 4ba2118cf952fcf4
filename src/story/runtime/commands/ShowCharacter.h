#pragma once
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "flowchart/Command.h"

namespace Quillon {

// Shows a character picture: activates the image's object and puts it under the rectangle
// `position`, then goes on.
class ShowCharacter : public Command {
public:
    engine::Handle<engine::UiImage> character;
    engine::Handle<engine::UiRect> position;

    void OnEnter() override;
    std::string GetSummary() const override;
};

} // namespace Quillon
