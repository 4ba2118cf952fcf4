/*
 * Overwrites the ratio once, at wake, if a View sits on the same object: a 1920 by 1080 screen
 * gives 19.2 by 10.8.
 */
#include "story/runtime/views/ViewUpscale.h"

#include "engine/Object.h"
#include "engine/input/InputState.h"
#include "story/runtime/views/View.h"

namespace Quillon {

void ViewUpscale::OnWake() {
    if (auto* view = GetObject().Get<View>())
        view->primaryAspectRatio = {static_cast<float>(engine::InputState::ScreenWidth()) / 100.0f,
                                    static_cast<float>(engine::InputState::ScreenHeight()) / 100.0f};
}

} // namespace Quillon
