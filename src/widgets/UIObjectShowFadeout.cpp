/*
 * Fades an object through ObjectAlpha, putting its alpha at the starting value before each fade.
 */
#include "widgets/UIObjectShowFadeout.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "widgets/motion/ObjectAlpha.h"

void UIObjectShowFadeout::Show(engine::Object& target) {
    target.Activate(true);
    // The old fade goes first, or its next step could overwrite the starting alpha.
    engine::Tweens::Kill(ObjectAlpha::TargetOf(target));
    ObjectAlpha::Set(target, 0);
    ObjectAlpha::FadeTo(target, 1, FadeSeconds);
}

void UIObjectShowFadeout::Hide(engine::Object& target) {
    engine::Tweens::Kill(ObjectAlpha::TargetOf(target));
    ObjectAlpha::Set(target, 1);
    ObjectAlpha::FadeTo(target, 0, FadeSeconds);
}
