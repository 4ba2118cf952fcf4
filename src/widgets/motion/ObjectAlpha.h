#pragma once
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {
class Component;
class Object;
} // namespace engine

// The opacity of an object as the fading widgets see it: its UiGroup (which fades everything below
// it), else its UiImage, else its WorldSprite, else its UiText; an object with none of these gets a
// UiGroup on first use.
struct ObjectAlpha {
    static float Get(engine::Object& object);
    static void Set(engine::Object& object, float alpha);
    // The component whose alpha a fade of `object` changes; fades are keyed on it.
    static engine::Component& Carrier(engine::Object& object);
    static engine::TweenTarget TargetOf(engine::Object& object);

    // Fades the object's alpha to `alpha` in `seconds` . Any fade of the same object
    // still running is stopped first, without its completion action: a fade-out cut short by a
    // fade-in must not hide the object when it would have ended.
    static std::shared_ptr<engine::Tween> FadeTo(engine::Object& object, float alpha, double seconds);
};
