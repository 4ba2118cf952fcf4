#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "flowchart/Command.h"

class StoryAsset;
class StoryDB;

namespace Quillon {

// Takes an item out of the episode catalogue for the rest of the episode (its slot's list only).
class DeleteStoryAsset : public Command {
public:
    std::shared_ptr<::StoryAsset> StoryAsset;
    engine::Handle<::StoryDB> StoryDB; // the scene's first catalogue, taken when enabled

    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }

protected:
    void OnEnabled() override;
};

} // namespace Quillon
