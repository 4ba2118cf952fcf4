/*
 * Clears the static ZEPAnimator flag on wake and does not set it back.
 */
#include "story/runtime/episode/OldSeries.h"

#include "story/runtime/say/ZEPAnimator.h"

void OldSeries::OnWake() { ZEP::ZEPAnimator::animation = false; }
