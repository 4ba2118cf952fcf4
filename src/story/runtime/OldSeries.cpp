/*
 * Switches portrait entrances to slide mode on waking; the flag is static.
 */
#include "story/runtime/OldSeries.h"

#include "story/runtime/ZEPAnimator.h"

void OldSeries::OnWake() { ZEP::ZEPAnimator::animation = false; }
