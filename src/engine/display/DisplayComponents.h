#pragma once
#include "engine/ComponentRegistry.h"

namespace engine {

// Registers the scene display's component types for documents: Placement, SceneCamera, ScreenFade,
// ColourGrade, WorldSprite, MotionGraph, ParticleFx and UiCanvas.
void RegisterDisplayComponents(ComponentRegistry& registry);

} // namespace engine
