/*
 * Puts back the tween runner and then the localization state, keeping nothing of its own.
 */
#include "support/InterfaceGlobals.h"

#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"

void ResetInterfaceGlobals() {
    engine::Tweens::Reset();
    engine::Localization::Reset();
}
