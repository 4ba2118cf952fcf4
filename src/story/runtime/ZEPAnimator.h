#pragma once
#include <functional>

#include "engine/Handle.h"
#include "story/runtime/View.h"

namespace ZEP {

// The portrait-entrance animation's shared state: the say command, background and view changes, the
// choice menu and scene start all read or reset it.
class ZEPAnimator {
public:
    // The camera view last chosen by a background change or a resumed save.
    static inline engine::Handle<Quillon::View> activeView;
    // Camera mode (true) or slide mode (false) for portrait entrances; older episodes switch it off.
    static inline bool animation = true;

    // Switches every portrait off.
    static void DisableAll();
    // Slides the last speaker's portrait out, then runs the completion (at once when there is none).
    static void HideLast(std::function<void()> completion);

    // Forgets everything (tests).
    static void ResetStatics();
};

} // namespace ZEP
