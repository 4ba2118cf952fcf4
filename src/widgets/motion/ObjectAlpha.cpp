/*
 * Gives four kinds of component one opacity interface. Carrier picks the component, Get and Set
 * act on it, and FadeTo builds a tween from those two, keyed on the same component so that a later
 * fade finds the earlier one.
 */
#include "widgets/motion/ObjectAlpha.h"

#include "engine/Object.h"
#include "engine/display/WorldSprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

using namespace engine;

Component& ObjectAlpha::Carrier(Object& object) {
    if (auto* g = object.Get<UiGroup>()) return *g;
    if (auto* i = object.Get<UiImage>()) return *i;
    if (auto* s = object.Get<WorldSprite>()) return *s;
    if (auto* t = object.Get<UiText>()) return *t;
    // Reached even from Get or TargetOf, so merely reading the alpha of a bare object adds a
    // component to it.
    return object.Add<UiGroup>();
}

float ObjectAlpha::Get(Object& object) {
    Component& c = Carrier(object);
    if (auto* g = dynamic_cast<UiGroup*>(&c)) return g->Alpha();
    if (auto* i = dynamic_cast<UiImage*>(&c)) return i->Alpha();
    if (auto* s = dynamic_cast<WorldSprite*>(&c)) return s->Alpha();
    // Carrier returns one of four types and three are ruled out above, so the unchecked cast
    // holds. A new type in Carrier needs a branch here and in Set.
    return static_cast<UiText&>(c).colour.a;
}

void ObjectAlpha::Set(Object& object, float alpha) {
    Component& c = Carrier(object);
    if (auto* g = dynamic_cast<UiGroup*>(&c)) g->SetAlpha(alpha);
    else if (auto* i = dynamic_cast<UiImage*>(&c)) i->SetAlpha(alpha);
    else if (auto* s = dynamic_cast<WorldSprite*>(&c)) s->SetAlpha(alpha);
    else static_cast<UiText&>(c).colour.a = std::clamp(alpha, 0.0f, 1.0f);
}

TweenTarget ObjectAlpha::TargetOf(Object& object) { return Carrier(object).GetHandle(); }

std::shared_ptr<Tween> ObjectAlpha::FadeTo(Object& object, float alpha, double seconds) {
    const TweenTarget target = TargetOf(object);
    // Must come before the new tween is made, since both share this target.
    Tweens::Kill(target);
    // The tween can outlive the object, so its callbacks hold a handle and test it on each call.
    auto handle = object.GetHandle();
    auto tween = Tweens::Float(
        target, [handle] { return handle ? ObjectAlpha::Get(*handle) : 0.0f; },
        [handle](const float& a) {
            if (handle) ObjectAlpha::Set(*handle, a);
        },
        alpha, seconds);
    return tween;
}
