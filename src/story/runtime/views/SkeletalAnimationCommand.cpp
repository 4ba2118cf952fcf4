/*
 * Starts an animation on the skeleton below the background holder, and goes on at once or when
 * that animation ends. A missing skeleton or animation is reported and the flowchart still goes
 * on, so absent content does not stall the story.
 */
#include "story/runtime/views/SkeletalAnimationCommand.h"

#include "engine/Log.h"
#include "engine/display/SkeletalPlayer.h"
#include "flowchart/MissingPiece.h"
#include "story/runtime/views/BackgroungManager.h"

namespace Quillon {

void SkeletalAnimationCommand::OnEnter() {
    // Drops a subscription left from an earlier run, so the end of that animation cannot continue
    // this one.
    ended_.Reset();
    BackgroungManager* holder = BackgroungManager::instance.Get();
    auto* rig = holder ? holder->GetObject().FindInChildren<engine::SkeletalPlayer>() : nullptr;
    if (!rig) {
        MissingPiece::Report("skeletal animation",
                             GetLocationIdentifier() +
                                 ": no skeletal animation below the background holder; animations "
                                 "(here " +
                                 _animation + ") are not played");
        Continue();
        return;
    }
    const std::uint64_t play = rig->Play(0, _animation, _isLoop);
    if (play == 0) {
        engine::Log::Warning(GetLocationIdentifier() + ": the skeleton has no animation " + _animation);
        Continue();
        return;
    }
    // A rig that is switched off holds its time, so waiting on it would never end.
    if (!_shouldWaitEndAnimation || _isLoop || !rig->IsActiveAndEnabled()) {
        Continue();
        return;
    }
    ended_ = rig->Ended().Connect([this, play](const engine::SkeletalPlayer::End& end) {
        // Ends of other plays on the same rig arrive here too; only the number Play returned for
        // this run counts.
        if (end.play != play) return;
        ended_.Reset();
        if (!IsDestroying()) Continue();
    });
}

} // namespace Quillon
