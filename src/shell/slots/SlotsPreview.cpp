/*
 * Builds one card per slot when the panel is enabled, slides and fades the cards in, and on
 * closing plays the moves outward before switching the panel's object off. Enabling fills _slots
 * and starts a routine, which waits one frame and then takes over the positions the layout gave
 * the cards. The end of the backdrop's fade deactivates the object, and disabling destroys the
 * cards, so the next enabling builds them afresh from the record.
 */
#include "shell/slots/SlotsPreview.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFitter.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "shell/slots/SlotStoryView.h"
#include "shell/slots/SlotTweens.h"

namespace {

using slot_tweens::FadeTo;

// Sets the start alpha at once, before the delay, so the card does not show at its old alpha while
// it waits. A card without a UiGroup is left as it is.
void FadeCard(engine::Object& card, float from, float to, double seconds, double delay) {
    auto* group = card.Get<engine::UiGroup>();
    if (!group) return;
    group->SetAlpha(from);
    FadeTo(group->GetHandle<engine::UiGroup>(), to, seconds)->SetDelay(delay).SetEase(engine::Ease::InOutQuad);
}

void MoveX(engine::UiRect& rect, float to, double seconds, double delay) {
    slot_tweens::MoveXTo(rect.GetHandle<engine::UiRect>(), to, seconds)
        ->SetDelay(delay)
        .SetEase(engine::Ease::InOutQuad);
}

std::shared_ptr<engine::Tween> FadeImage(const engine::Handle<engine::UiImage>& image, float from, float to,
                                         double seconds) {
    auto* i = image.Get();
    if (!i) return nullptr;
    i->SetAlpha(from);
    auto tween = FadeTo(image, to, seconds);
    tween->SetEase(engine::Ease::InOutQuad);
    return tween;
}

void ScaleImage(const engine::Handle<engine::UiImage>& image, float from, float to, double seconds) {
    auto* i = image.Get();
    auto* rect = i ? i->GetObject().Get<engine::UiRect>() : nullptr;
    if (!rect) return;
    rect->localScale = engine::Vector3{from, from, 1};
    slot_tweens::ScaleTo(rect->GetHandle<engine::UiRect>(), engine::Vector3{to, to, 1}, seconds);
}

// The first card goes left, the second right, and so on.
float Side(std::size_t index) { return index % 2 == 0 ? -1.0f : 1.0f; }

} // namespace

void SlotsPreview::OnEnabled() {
    auto* container = _container.Get();
    auto* record = SlotStoryView::Record();
    if (container && record && record->Slots) {
        for (const auto& slot : *record->Slots) {
            auto* card = engine::Templates::TryInstantiate(_slotPrefab, container);
            if (!card) break; // logged; every card would fail the same way
            auto* view = card->Get<SlotStoryView>();
            if (!view) {
                engine::Log::Error("The slot card template " + _slotPrefab + " has no SlotStoryView");
                card->Destroy();
                break;
            }
            view->SetSlot(slot);
            // Invisible until Opening has read its laid-out place; otherwise it would flash there
            // for a frame before jumping aside.
            if (auto* group = card->Get<engine::UiGroup>()) group->SetAlpha(0);
            _slots.push_back(view->GetHandle<SlotStoryView>());
        }
    }
    OpenAnim();
}

void SlotsPreview::OnDisabled() {
    _slots.clear();
    if (auto* close = _closeButton.Get(); close && closeWired_) close->RemoveClickAction(close_);
    // Cleared even when the button is gone, so the next opening wires a click again.
    closeWired_ = false;
    if (auto* container = _container.Get()) {
        const auto cards = container->Children(); // a copy: an immediate destroy changes the list
        for (const auto& card : cards) card->Destroy();
    }
}

void SlotsPreview::SetLayout(bool on) {
    auto* container = _container.Get();
    if (!container) return;
    if (auto* layout = container->Get<engine::UiLayout>()) layout->Enable(on);
    if (auto* fitter = container->Get<engine::UiFitter>()) fitter->Enable(on);
}

void SlotsPreview::OpenAnim() { StartRoutine(Opening()); }

engine::Routine SlotsPreview::Opening() {
    SetLayout(true);
    // OpenAnim can run again while the panel shows; a second action would overwrite the token of
    // the first, which could then not be removed.
    if (auto* close = _closeButton.Get(); close && !closeWired_) {
        auto self = GetHandle<SlotsPreview>();
        close_ = close->AddClickAction([self] {
            if (auto* panel = self.Get()) panel->CloseAnim();
        });
        closeWired_ = true;
    }
    FadeImage(_back, 0, 1, _timeBack);
    ScaleImage(_arrowDown, 0, 1, _spawnButton);

    co_await engine::NextFrame(); // the layout places the cards
    // Off again before the cards move, or the layout could pull them back to their places.
    SetLayout(false);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        auto* view = _slots[i].Get();
        auto* rect = view ? view->GetObject().Get<engine::UiRect>() : nullptr;
        if (!rect) continue;
        // With a CardShift of 200, a first card placed at x 300 starts at 100 and a second placed
        // at 700 starts at 900; both slide back to their places.
        const float place = rect->anchoredPosition.x;
        rect->anchoredPosition.x = place + Side(i) * CardShift;
        MoveX(*rect, place, _timeBack, 0.1);
        FadeCard(view->GetObject(), 0, 1, _timeBack, 0.1);
    }
}

void SlotsPreview::CloseAnim() {
    if (auto* container = _container.Get())
        if (auto* layout = container->Get<engine::UiLayout>()) layout->Enable(false);
    auto self = GetHandle<SlotsPreview>();
    auto hide = [self] {
        if (auto* panel = self.Get()) panel->GetObject().Activate(false);
    };
    // FadeImage gives null without a backdrop; no fade would ever complete then, so the panel
    // hides at once.
    if (auto fade = FadeImage(_back, 1, 0, _timeBack)) fade->OnComplete(hide);
    else hide();
    ScaleImage(_arrowDown, 1, 0, _spawnButton);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        auto* view = _slots[i].Get();
        auto* rect = view ? view->GetObject().Get<engine::UiRect>() : nullptr;
        if (!rect) continue;
        // Counts from where the card is now: a first card caught at 200 on its way in heads for 0.
        MoveX(*rect, rect->anchoredPosition.x + Side(i) * CardShift, _timeBack, 0);
        FadeCard(view->GetObject(), 1, 0, _timeBack, 0);
    }
}
