#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Quillon {

class Block;

// Starts its block by itself when the scene starts: how an episode's opening block begins.
class GameStarted : public engine::Component {
public:
    engine::Handle<Block> parentBlock;

protected:
    void OnStart() override;
};

} // namespace Quillon
