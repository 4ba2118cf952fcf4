/*
 * Chooses what a portrait does for a new line and how far the camera moves, using only the
 * arguments passed in. SlideState and CameraCase test their cases in order, so a later test relies
 * on the earlier ones having failed.
 */
#include "story/runtime/ZEPAnimation.h"

#include <cmath>

namespace ZEP {

namespace {
// The tolerance accepts an anchor that rounding has left just off 1.
bool IsRightSide(bool hasHolder, float anchorMaxX) { return hasHolder && std::fabs(anchorMaxX - 1.0f) < 1e-5f; }
} // namespace

ZEPAnimation::State ZEPAnimation::SlideState(bool drawer, bool history, bool sameSpeaker, bool sameDialog) {
    if (!drawer) return !history || sameSpeaker ? State::AUTHOR : State::AUTHOR_HIDE_LAST;
    if (sameSpeaker && sameDialog) return State::NO_ANIM;
    if (sameDialog && !sameSpeaker) return State::HIDE_AND_SHOW;
    // The dialog differs from here on. A new speaker with history hides the old portrait first;
    // the same speaker in another dialog falls through to JUST_SHOW.
    if (history && !sameSpeaker && !sameDialog) return State::HIDE_AND_SHOW;
    return State::JUST_SHOW;
}

ZEPAnimation::State ZEPAnimation::CameraCase(bool previousDialog, bool previousExtended, bool currentExtended,
                                             bool sameDialog) {
    if (!previousDialog) return State::JUST_SHOW;
    if (previousExtended && currentExtended) return sameDialog ? State::NO_ANIM : State::HIDE_AND_SHOW;
    if (previousExtended && !currentExtended) return State::AUTHOR_HIDE_LAST;
    // A previous dialog whose owner was not extended is treated like a first line.
    return State::JUST_SHOW;
}

float ZEPAnimation::FirstLineTargetX(float activeViewX, bool hasHolder, float holderAnchorMaxX) {
    // This is a fixed position that ignores activeViewX. With a holder, a view at 2 gives 2.4 for
    // the right side and 1.6 for the left.
    if (!hasHolder) return -0.4f;
    return activeViewX + (IsRightSide(hasHolder, holderAnchorMaxX) ? 0.4f : -0.4f);
}

// Twice the first-line shift, so it carries the camera from 1.6 to 2.4 around a view at 2.
float ZEPAnimation::OtherDialogOffset(bool hasHolder, float holderAnchorMaxX) {
    return IsRightSide(hasHolder, holderAnchorMaxX) ? 0.8f : -0.8f;
}

std::string ZEPAnimation::StateName(State state) {
    switch (state) {
    case State::AUTHOR_HIDE_LAST: return "AUTHOR_HIDE_LAST";
    case State::AUTHOR: return "AUTHOR";
    case State::NO_ANIM: return "NO_ANIM";
    case State::JUST_SHOW: return "JUST_SHOW";
    case State::HIDE_AND_SHOW: return "HIDE_AND_SHOW";
    case State::CAMERA_AND_SHOW: return "CAMERA_AND_SHOW";
    }
    return {};
}

} // namespace ZEP
