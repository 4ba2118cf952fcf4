/*
 * Shows each notification as a fresh copy of a template and drives its opacity from a routine.
 * Both LoadPanel forms make the copy, fill in its state and start ShowStat or ShowInfo, which
 * wait, fade and finally switch the copy off. The routines run across many frames, so they reach
 * the copy through a handle and look it up again after waiting.
 */
#include "story/runtime/say/NotificationPanel.h"

#include <algorithm>

#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "flowchart/Translator.h"
#include "story/runtime/say/WaitUntilMouseClick.h"

namespace Quillon {

void NotificationPanel::OnWake() { instance.Take(*this); }

void NotificationPanel::OnDestroyed() { instance.Release(*this); }

std::vector<Notification*> NotificationPanel::Shown() const {
    std::vector<Notification*> shown;
    // The mark that Copy sets is required here, so an unmarked template sitting under the panel is
    // not listed.
    for (const auto& child : GetObject().Children())
        if (auto* n = child->Get<Notification>();
            n && n->removeWhenHidden && child->IsActiveSelf() && !child->IsDestroying())
            shown.push_back(n);
    return shown;
}

// A copy goes through the scene-document form, so everything the template carries comes along; a
// template that cannot be written that way (it refers outside itself) is copied as a bare notification.
Notification* NotificationPanel::Copy(const engine::Handle<engine::Object>& templ) {
    engine::Object* source = templ.Get();
    // Neither LoadPanel catches this, so it reaches their caller; NotificationCommand logs it and
    // continues.
    if (!source) throw std::runtime_error("the notification panel has no template for this notification");
    engine::Object* copy = nullptr;
    try {
        engine::SceneDocument documents;
        const engine::Json document = documents.Write({source}, source->Name());
        copy = &documents.Instantiate(document, &GetObject(), source->Name());
    } catch (const std::exception& e) {
        engine::Log::Warning("Notification template " + source->Name() + " is copied without its parts: " + e.what());
        copy = &engine::Host::Current().CreateObject(source->Name(), &GetObject());
        auto& bare = copy->Add<Notification>();
        if (const auto* original = source->Get<Notification>()) {
            bare.note = original->note;
            bare.statCounter = original->statCounter;
            bare.icon = original->icon;
            bare.m_fadeDuration = original->m_fadeDuration;
            bare.alpha = original->alpha;
        }
    }
    copy->SetName(source->Name() + "(Clone)");
    Notification* shown = copy->Get<Notification>();
    if (!shown) shown = &copy->Add<Notification>();
    shown->removeWhenHidden = true;
    copy->Activate(true);
    return shown;
}

void NotificationPanel::LoadPanel(const VariableInfo& info, SetOperator op) {
    Notification* shown = Copy(statNotification);
    shown->icon = info.icon;
    if (op == SetOperator::Add) shown->statCounter = "+" + info.value;
    else if (op == SetOperator::Subtract) shown->statCounter = "-" + info.value;
    shown->note = Translator::TranslateOrKey(info.description);
    shown->alpha = 1;
    StartRoutine(ShowStat(shown->GetHandle<Notification>()));
}

void NotificationPanel::LoadPanel(const std::string& note, float hideTime, std::function<void()> onComplete) {
    Notification* shown = Copy(infoNotification);
    shown->note = Translator::TranslateOrKey(note);
    shown->alpha = 0;
    // Counted in code points after translation, so the same note can be short in one language and
    // long in another. A hundred Cyrillic letters take 200 bytes in UTF-8 but count as 100, below
    // the limit of 180.
    const bool waitForTap = common::CodePointCount(shown->note) >= kLongNoteCharacters;
    const double hideSeconds = hideTime <= 0 ? kDefaultHideSeconds : hideTime;
    // The callback is moved out and emptied before it runs, so ShowInfo receives an empty one and
    // cannot call it a second time.
    if (!waitForTap && onComplete) {
        auto action = std::move(onComplete);
        onComplete = {};
        action();
    }
    StartRoutine(ShowInfo(shown->GetHandle<Notification>(), hideSeconds, waitForTap, std::move(onComplete)));
}

engine::Routine NotificationPanel::ShowStat(engine::Handle<Notification> shown) {
    co_await engine::Seconds(kStatSeconds);
    // A stat leaves in half the fade time: 0.25 seconds for the default 0.5.
    if (auto* n = shown.Get()) co_await Fade(shown, 0, n->m_fadeDuration / 2);
}

engine::Routine NotificationPanel::ShowInfo(engine::Handle<Notification> shown, double hideSeconds, bool waitForTap,
                                            std::function<void()> onComplete) {
    if (auto* n = shown.Get()) co_await Fade(shown, 1, n->m_fadeDuration);
    if (waitForTap) {
        // The scene's click waiter takes the tap (and shows its hint); without one the panel waits
        // for the tap itself. Taps in the first seconds do not count either way.
        auto tapped = std::make_shared<bool>(false);
        engine::Handle<WaitUntilMouseClick> waiter;
        if (auto* w = WaitUntilMouseClick::instance.Get()) {
            waiter = w->GetHandle<WaitUntilMouseClick>();
            w->WaitClickStart(kLongNoteMinimumSeconds, [tapped] { *tapped = true; });
        }
        // Ends on the tap or when the waiter is destroyed. In the second case the flag is still
        // false, and the panel's own wait below takes over instead of waiting forever.
        if (waiter) co_await engine::Until([tapped, waiter] { return *tapped || !waiter; });
        if (!*tapped) {
            co_await engine::Seconds(kLongNoteMinimumSeconds);
            co_await engine::Until([] { return WaitUntilMouseClick::Pressed(); });
        }
        if (auto* n = shown.Get()) {
            n->alpha = 0;
            n->GetObject().Activate(false);
        }
        if (onComplete) onComplete();
        co_return;
    }
    // The hide time starts after the fade in, so with 3 seconds and a fade of 0.5 the note takes
    // about 4 seconds from start to end.
    co_await engine::Seconds(hideSeconds);
    if (auto* n = shown.Get()) co_await Fade(shown, 0, n->m_fadeDuration);
}

// Moves the opacity to `to` over the time; reaching 0 switches the notification off.
engine::Routine NotificationPanel::Fade(engine::Handle<Notification> shown, float to, double seconds) {
    Notification* n = shown.Get();
    if (!n) co_return;
    const float from = n->alpha;
    double elapsed = 0;
    // A duration of 0 or less skips the loop and sets the target at once. Otherwise the opacity is
    // interpolated: from 1 to 0 over 0.25 seconds, 0.1 seconds in gives 1 - 0.4 = 0.6.
    while (seconds > 0 && elapsed < seconds) {
        co_await engine::NextFrame();
        // The copy may have been destroyed during the frame, so the earlier pointer cannot be
        // reused.
        n = shown.Get();
        if (!n) co_return;
        elapsed += engine::Host::Current().DeltaTime();
        n->alpha = from + (to - from) * static_cast<float>(std::min(elapsed / seconds, 1.0));
    }
    n->alpha = to;
    if (to <= 0) n->GetObject().Activate(false);
}

} // namespace Quillon
