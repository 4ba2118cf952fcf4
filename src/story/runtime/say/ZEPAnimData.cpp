/*
 * Slides one portrait in and out of its say dialog and tints it, turning each timed operation into
 * a tween whose completion carries the say line forward. A shared helper starts the tween or, when
 * there is no duration, applies the end value on the spot. The setters capture copies of the weak
 * handles, not the record itself, so the record may be rebound while a tween runs. When the thing
 * to move is gone, the completion runs at once.
 */
#include "story/runtime/say/ZEPAnimData.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "story/assets/characters/CharacterDialogElements.h"

namespace ZEP {

namespace {

// The tweens here have no target on purpose: a tween whose target goes stops without its completion,
// and the completion is what writes the say line. The setters check their handles instead.
template <class T>
void Play(T from, T to, float seconds, std::function<void(const T&)> set, ZEPAnimData::Action completion) {
    // With zero or negative seconds the completion has already run when Play returns, so callers
    // must cope with it running inside their own call.
    if (seconds <= 0) {
        if (set) set(to);
        if (completion) completion();
        return;
    }
    auto tween = engine::Tweens::FromTo<T>({}, from, to, seconds, std::move(set));
    if (completion) tween->OnComplete(std::move(completion));
}

// The alpha of the layers' content: the group on it, made when the content has none.
engine::UiGroup* ContentGroup(const CharacterDialogElements& cde) {
    auto* content = cde.Content();
    if (!content) return nullptr;
    auto& object = content->GetObject();
    if (auto* group = object.Get<engine::UiGroup>()) return group;
    return &object.Add<engine::UiGroup>();
}

std::string PositionText(engine::Vector2 v) { return engine::Log::Format("({0}, {1})", v.x, v.y); }

} // namespace

void ZEPAnimData::Show(float seconds, const Action& draw, Action completion) const {
    auto* layers = cde.Get();
    if (layers) layers->GetObject().Activate(true);
    auto* rect = rt.Get();
    // Placed at the slide's start before draw runs, so the portrait is not drawn where an earlier
    // slide left it.
    if (rect) rect->anchoredPosition = holderPos;
    if (draw) draw();
    if (layers)
        if (auto* group = ContentGroup(*layers)) {
            auto handle = group->GetHandle<engine::UiGroup>();
            // The fade gets no completion: the slide below reports the end, so the line is
            // continued once and not twice.
            Play<float>(
                0.9f, 1.0f, seconds,
                [handle](const float& a) {
                    if (auto* g = handle.Get()) g->SetAlpha(a);
                },
                nullptr);
        }
    // Without a rectangle there is no slide to wait for; the completion runs now, even if the fade
    // has just begun.
    if (!rect) {
        if (completion) completion();
        return;
    }
    auto moving = rt;
    Play<engine::Vector2>(
        holderPos, characterPos, seconds,
        [moving](const engine::Vector2& p) {
            if (auto* r = moving.Get()) r->anchoredPosition = p;
        },
        std::move(completion));
}

void ZEPAnimData::Hide(float seconds, Action completion) const {
    engine::Log::Info("Hide me " + PositionText(holderPos));
    auto* rect = rt.Get();
    if (!rect) {
        if (completion) completion();
        return;
    }
    auto moving = rt;
    // Starts from the image's current place, not from characterPos, so a hide that interrupts an
    // entrance does not jump.
    Play<engine::Vector2>(
        rect->anchoredPosition, holderPos, seconds,
        [moving](const engine::Vector2& p) {
            if (auto* r = moving.Get()) r->anchoredPosition = p;
        },
        std::move(completion));
}

void ZEPAnimData::Reset() const {
    engine::Log::Info("Anim reset");
    if (auto* rect = rt.Get()) {
        rect->anchoredPosition = characterPos;
        rect->localScale = {characterScale.x, characterScale.y, 0};
    }
    if (auto* image = ci.Get()) image->colour = characterColor;
}

void ZEPAnimData::SetAlpha(float seconds, float value, bool reset, Action completion) const {
    engine::Log::Info("Anim alpha");
    // Keeps the image's present red, green and blue, so a tint set earlier survives an alpha
    // change.
    auto colour = ci ? ci->colour : characterColor;
    colour.a = value;
    TweenColour(seconds, colour, reset, std::move(completion));
}

void ZEPAnimData::SetColor(float seconds, engine::Colour colour, bool reset, Action completion) const {
    engine::Log::Info("Anim color");
    TweenColour(seconds, colour, reset, std::move(completion));
}

void ZEPAnimData::TweenColour(float seconds, engine::Colour colour, bool reset, Action completion) const {
    const ZEPAnimData self = *this; // the record may be rebound before the tween ends: reset what it was
    // The completion still sees the tweened colour; Reset then restores place and scale too. An
    // alpha tween to 0 with `reset` set therefore ends back at characterColor's own alpha.
    Action finish = [self, reset, completion = std::move(completion)] {
        if (completion) completion();
        if (reset) self.Reset();
    };
    auto image = ci;
    if (!image) {
        finish();
        return;
    }
    Play<engine::Colour>(
        image->colour, colour, seconds,
        [image](const engine::Colour& c) {
            if (auto* i = image.Get()) i->colour = c;
        },
        std::move(finish));
}

} // namespace ZEP
