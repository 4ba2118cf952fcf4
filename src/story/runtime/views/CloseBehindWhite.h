#pragma once
#include <functional>

#include "engine/Handle.h"

namespace Quillon {

class Block;

// How a confirmed carousel or look panel leaves the screen: a white cover over 0.75 s, `covered`
// while it is opaque, then the cover fades away over 0.75 s. False (and nothing runs) without a
// camera manager.
bool CloseBehindWhite(std::function<void()> covered);

// Starts `block` from its first command at the end of the current frame, on its flowchart's
// object, so the closing panel finishes its frame first. Nothing when the block went meanwhile.
void StartAtEndOfFrame(const engine::Handle<Block>& block);

} // namespace Quillon
