#include "story/runtime/views/SkeletalAnimationCommand.h"

#include "engine/Log.h"
#include "story/runtime/core/MissingPiece.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/SkeletalAnimation.h"

namespace Quillon {

void SkeletalAnimationCommand::OnEnter() {
    BackgroungManager* holder = BackgroungManager::instance.Get();
    SkeletalAnimation* skeleton = holder ? holder->GetObject().FindInChildren<SkeletalAnimation>() : nullptr;
    if (!skeleton) {
        MissingPiece::Report("skeletal animation",
                             GetLocationIdentifier() +
                                 ": no skeletal animation below the background holder; animations "
                                 "(here " +
                                 _animation + ") are not played");
        Continue();
        return;
    }
    const bool waits = _shouldWaitEndAnimation && !_isLoop;
    auto onEnd = [self = GetHandle<SkeletalAnimationCommand>(), waits] {
        if (auto* command = self.Get(); command && waits) command->Continue();
    };
    if (!skeleton->SetAnimation(0, _animation, _isLoop, onEnd)) {
        engine::Log::Warning(GetLocationIdentifier() + ": the skeleton has no animation " + _animation);
        Continue();
        return;
    }
    if (!waits) Continue();
}

} // namespace Quillon
