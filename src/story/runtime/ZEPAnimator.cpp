/*
 * Implements the shared animation controls; HideLast runs its completion before returning, and an
 * empty one is skipped.
 */
#include "story/runtime/ZEPAnimator.h"

namespace ZEP {

void ZEPAnimator::DisableAll() {}

void ZEPAnimator::HideLast(std::function<void()> completion) {
    if (completion) completion();
}

void ZEPAnimator::ResetStatics() {
    activeView.Reset();
    animation = true;
}

} // namespace ZEP
