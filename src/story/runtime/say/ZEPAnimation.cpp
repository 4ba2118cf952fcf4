/*
 * Decides how a new say line enters, given the line before it, and chains the steps: last portrait
 * out, camera across, new portrait in, line written. One entry point only slides portraits; the
 * other may also pan the camera, and it records the line in ZEPAnimator's shared state once the
 * steps are done. Both choose a state with a pure function and then pass the rest of the work
 * along as completion actions. Steps that continue in a later frame capture a shared pointer to
 * the animation, so the object must be owned by a shared_ptr.
 */
#include "story/runtime/say/ZEPAnimation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/display/SceneCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/ZEPAnimData.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/View.h"

namespace ZEP {

namespace {
// The tolerance absorbs float error around 1: an anchor of 0.999999 is still right, 0.5 is left,
// and a missing holder counts as left.
bool IsRightSide(bool hasHolder, float anchorMaxX) { return hasHolder && std::fabs(anchorMaxX - 1.0f) < 1e-5f; }
bool HasDrawer(Quillon::Character* character) { return character && character->CharacterDrawer(); }

bool IsExtended(Quillon::Character* owner) { return owner && owner->GetExtendedCharacter(); }

void Run(const ZEPAnimation::Action& action) {
    if (action) action();
}

} // namespace

void ZEPAnimation::Invoke() {
    auto* dialog = line.dialog.Get();
    auto* character = line.character.Get();
    auto* last = ZEPAnimator::lastCharacter.Get();
    auto* previous = ZEPAnimator::prevDialog.Get();
    // Both handles must still resolve; if either the last speaker or the last dialog is gone,
    // there is nothing to hide.
    const bool history = last && previous;
    const bool sameSpeaker = character && last == character;
    m_state = SlideState(HasDrawer(character), history, sameSpeaker, dialog == previous);
    switch (m_state) {
    case State::AUTHOR:
        Run(line.completion);
        break;
    case State::AUTHOR_HIDE_LAST:
        HideLast(line.completion);
        break;
    case State::NO_ANIM:
        // Zero seconds still draws, so a changed portrait appears, but in its resting place and
        // with the completion run before this returns.
        ShowSpeaker(0, line.completion);
        break;
    case State::HIDE_AND_SHOW:
        HideAndSHow(line.completion);
        break;
    default:
        ShowSpeaker(TimerIn(), line.completion);
        break;
    }
}

void ZEPAnimation::SetCamera() {
    auto* dialog = line.dialog.Get();
    auto* character = line.character.Get();
    auto* previous = ZEPAnimator::prevDialog.Get();
    // Judged by the characters the two dialogs belong to, not by who speaks the line.
    m_state = CameraCase(previous != nullptr, IsExtended(ZEPAnimator::prevOwner.Get()),
                         IsExtended(dialog ? dialog->character.Get() : nullptr), previous == dialog);
    engine::Log::Info("State = " + StateName(m_state));
    auto self = shared_from_this();
    // Passed on as the final step, because HideLast looks up lastCharacter: recording this line
    // any earlier would make it hide the new speaker instead of the old one.
    const auto record = [self] { self->SetLastData(); };

    switch (m_state) {
    case State::JUST_SHOW:
        if (HasDrawer(character)) CameraFirstLine();
        else SetLastData();
        return;
    case State::NO_ANIM: {
        if (!HasDrawer(character)) {
            SetLastData();
            return;
        }
        auto* last = ZEPAnimator::lastCharacter.Get();
        // Speakers are matched by object name here, so two objects with the same name count as one
        // and the portrait does not slide again.
        if (last && last->GetObject().Name() == character->GetObject().Name()) ShowSpeaker(0, record);
        else HideAndSHow(record);
        return;
    }
    case State::HIDE_AND_SHOW: {
        auto* holder = dialog ? dialog->holder.Get() : nullptr;
        const float offset = OtherDialogOffset(holder != nullptr, holder ? holder->anchorMax.x : 0);
        HideAndSHow(true, [self, offset] {
            // Read when the last portrait is out: the camera is where it stands now.
            auto* camera = engine::SceneCamera::Main();
            const engine::Vector3 at = camera ? camera->Position() : engine::Vector3{};
            self->PositionShow({at.x + offset, at.y, at.z});
        });
        return;
    }
    case State::AUTHOR_HIDE_LAST:
        HideLast(record);
        return;
    default:
        SetLastData();
        return;
    }
}

void ZEPAnimation::CameraFirstLine() {
    auto* dialog = line.dialog.Get();
    auto* holder = dialog ? dialog->holder.Get() : nullptr;
    auto* camera = engine::SceneCamera::Main();
    // Without a view chosen yet the camera stands on the framing in use.
    const float viewX =
        ZEPAnimator::activeView ? ZEPAnimator::activeView->Position().x : (camera ? camera->Position().x : 0.0f);
    const float targetX = FirstLineTargetX(viewX, holder != nullptr, holder ? holder->anchorMax.x : 0);
    auto self = shared_from_this();
    // A camera already at the target skips the pan, and with it the CAMERA_PAN seconds the line
    // would otherwise wait.
    if (camera && targetX != camera->Position().x) {
        const auto at = camera->Position();
        PositionShow({targetX, at.y, at.z});
        return;
    }
    ShowSpeaker(TimerIn(), [self] { self->SetLastData(); });
}

void ZEPAnimation::SetLastData() {
    // The completion runs while ZEPAnimator still describes the previous line; the record moves on
    // after it returns.
    Run(line.completion);
    RememberLine();
}

void ZEPAnimation::RememberLine() const {
    ZEPAnimator::prevDialog = line.dialog;
    ZEPAnimator::lastCharacter = line.character;
    auto* dialog = line.dialog.Get();
    // The dialog's own character is stored beside the speaker because the two can differ:
    // CameraCase works from the owner, hiding from the speaker.
    ZEPAnimator::prevOwner = dialog ? dialog->character : engine::Handle<Quillon::Character>();
}

void ZEPAnimation::PositionShow(engine::Vector3 target) {
    auto self = shared_from_this();
    // Shared by the panned and unpanned paths, so without a camera or manager the portrait still
    // enters and the line is still recorded.
    auto arrive = [self] { self->ShowSpeaker(self->TimerIn(), [self] { self->SetLastData(); }); };
    auto* camera = engine::SceneCamera::Main();
    auto* cameras = Quillon::CameraManager::Instance();
    if (!camera || !cameras) {
        arrive();
        return;
    }
    cameras->PanToPosition(*camera, target, camera->Rotation(), camera->OrthographicSize(), CAMERA_PAN, nullptr);
    // The arrival waits on a tween of its own: the camera's tweens stop without their completion when
    // the camera goes or its moves are killed, and the line must still be written.
    engine::Tweens::Float({}, nullptr, nullptr, 1.0f, CAMERA_PAN)->OnComplete(std::move(arrive));
}

// The unnamed flag only selects this overload, which hides the last portrait and leaves showing
// the new one to `then`; PositionShow does that after the pan.
void ZEPAnimation::HideAndSHow(bool, Action then) {
    if (ZEPAnimator::GetAnimData(ZEPAnimator::lastCharacter.Get())) {
        HideLast(std::move(then));
        return;
    }
    engine::Log::Info("A");
    Run(then);
}

void ZEPAnimation::HideAndSHow(Action then) {
    if (!ZEPAnimator::GetAnimData(ZEPAnimator::lastCharacter.Get())) {
        ShowSpeaker(TimerIn(), std::move(then));
        return;
    }
    auto self = shared_from_this();
    // The entrance starts from the hide's completion, so the two portraits never slide at the same
    // time.
    HideLast([self, then = std::move(then)] { self->ShowSpeaker(self->TimerIn(), then); });
}

void ZEPAnimation::HideLast(Action then) {
    engine::Log::Info("HideLast");
    if (auto* record = ZEPAnimator::GetAnimData(ZEPAnimator::lastCharacter.Get())) {
        record->Hide(TimerOut(), std::move(then));
        return;
    }
    Run(then);
}

void ZEPAnimation::ShowSpeaker(float seconds, Action then) {
    if (auto* record = ZEPAnimator::GetAnimData(line.character.Get())) {
        record->Show(seconds, line.draw, std::move(then));
        return;
    }
    Run(then);
}

ZEPAnimation::State ZEPAnimation::SlideState(bool drawer, bool history, bool sameSpeaker, bool sameDialog) {
    // A line without a drawer leaves the portrait alone when the same character goes on speaking;
    // with another speaker, or none, the last portrait goes out if there is history.
    if (!drawer) return !history || sameSpeaker ? State::AUTHOR : State::AUTHOR_HIDE_LAST;
    if (sameSpeaker && sameDialog) return State::NO_ANIM;
    if (sameDialog && !sameSpeaker) return State::HIDE_AND_SHOW;
    if (history && !sameSpeaker && !sameDialog) return State::HIDE_AND_SHOW;
    // Reached by a first line, and by the same speaker moving to another dialog, where the
    // portrait slides in without a hide before it.
    return State::JUST_SHOW;
}

ZEPAnimation::State ZEPAnimation::CameraCase(bool previousDialog, bool previousExtended, bool currentExtended,
                                             bool sameDialog) {
    // The camera case needs an extended previous owner to hide or compare anything; without one,
    // the line is handled as a first line.
    if (!previousDialog) return State::JUST_SHOW;
    if (previousExtended && currentExtended) return sameDialog ? State::NO_ANIM : State::HIDE_AND_SHOW;
    if (previousExtended && !currentExtended) return State::AUTHOR_HIDE_LAST;
    return State::JUST_SHOW;
}

float ZEPAnimation::FirstLineTargetX(float activeViewX, bool hasHolder, float holderAnchorMaxX) {
    if (!hasHolder) return -0.4f;
    // With the view at x 2, a right-side holder gives 2.4 and a left-side one 1.6.
    return activeViewX + (IsRightSide(hasHolder, holderAnchorMaxX) ? 0.4f : -0.4f);
}

float ZEPAnimation::OtherDialogOffset(bool hasHolder, float holderAnchorMaxX) {
    // Twice the first line's 0.4, since it is added to the camera's place and not the view's: from
    // the left framing at 1.6, a right-side dialog lands on 2.4, the right framing of the same
    // view.
    return IsRightSide(hasHolder, holderAnchorMaxX) ? 0.8f : -0.8f;
}

std::string ZEPAnimation::StateName(State state) {
    switch (state) {
    case State::AUTHOR_HIDE_LAST:
        return "AUTHOR_HIDE_LAST";
    case State::AUTHOR:
        return "AUTHOR";
    case State::NO_ANIM:
        return "NO_ANIM";
    case State::JUST_SHOW:
        return "JUST_SHOW";
    case State::HIDE_AND_SHOW:
        return "HIDE_AND_SHOW";
    case State::CAMERA_AND_SHOW:
        return "CAMERA_AND_SHOW";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new state lacks a name.
    return {};
}

} // namespace ZEP
