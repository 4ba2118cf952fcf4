#pragma once
#include "engine/Colour.h"
#include "engine/Handle.h"
#include "flowchart/Command.h"

class CharacterUI;

namespace Quillon {

class Block;

// Opens the look panel behind a fade and goes on once the screen is clear; the panel starts
// `targetBlock` after the player submits a look.
class OpenWardrodeUI : public Command {
public:
    engine::Handle<CharacterUI> Wardrode;
    float duration = 0.3f;
    engine::Colour fadeColor = engine::Colour::White();
    engine::Handle<Block> targetBlock;

    void OnEnter() override;
    void GetConnectedBlocks(std::vector<Block*>& connected) const override;
    std::string GetSummary() const override;
};

} // namespace Quillon
