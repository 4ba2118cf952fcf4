#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/display/SceneCamera.h"

namespace engine {

// The root of an interface: how its elements reach the screen and in which order canvases stack.
//   ScreenOverlay  drawn over everything, in screen pixels, no camera involved
//   ScreenCamera   drawn in screen pixels by `camera` (its post-processing applies to it)
//   World          placed in the scene like any object, seen by whatever camera looks at it
// A ScreenCamera canvas without a camera draws as an overlay. Higher sort orders draw on top.
// `scaleFactor` multiplies element sizes; `referenceSize` is the screen size the layout was made for.
class UiCanvas : public Component {
public:
    enum class RenderMode { ScreenOverlay, ScreenCamera, World };

    RenderMode renderMode = RenderMode::ScreenOverlay;
    Handle<SceneCamera> camera;
    int sortOrder = 0;
    float scaleFactor = 1;
    Vector2 referenceSize{1080, 1920};

    // The mode it actually draws in, after the missing-camera fallback.
    RenderMode EffectiveMode() const {
        return renderMode == RenderMode::ScreenCamera && !camera ? RenderMode::ScreenOverlay : renderMode;
    }
};

} // namespace engine
