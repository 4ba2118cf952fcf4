/*
 * Starts one endless back-and-forth fade per target that still exists. If two entries name the
 * same object, only the later fade survives, because FadeTo stops the earlier one.
 */
#include "widgets/motion/BGAnimator2.h"

#include "engine/Object.h"
#include "widgets/motion/ObjectAlpha.h"

void BGAnimator2::OnStart() {
    for (const auto& target : animationTargets)
        if (auto* object = target.go.Get())
            ObjectAlpha::FadeTo(*object, target.minAlpha, target.time)
                ->SetLoops(engine::Tween::Endless, engine::LoopKind::Yoyo);
}
