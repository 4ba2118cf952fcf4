/*
 * Drives the title card through a chain of callbacks. Say fills the texts and fades in, the end of
 * that fade starts the wait for a tap, the tap starts the fade out, and its end switches the panel
 * off and runs the caller's callback. showing_ is true for the whole chain, which keeps OnStart
 * from hiding a card that is already up.
 */
#include "story/runtime/episode/EpisodePanel.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "story/runtime/say/WaitUntilMouseClick.h"

namespace Quillon {

namespace {

struct RomanDigit {
    int value;
    const char* letters;
};

constexpr std::array<RomanDigit, 13> kRomanDigits{{{1000, "M"},
                                                   {900, "CM"},
                                                   {500, "D"},
                                                   {400, "CD"},
                                                   {100, "C"},
                                                   {90, "XC"},
                                                   {50, "L"},
                                                   {40, "XL"},
                                                   {10, "X"},
                                                   {9, "IX"},
                                                   {5, "V"},
                                                   {4, "IV"},
                                                   {1, "I"}}};

} // namespace

std::string EpisodePanel::NumberToRoman(int number) {
    if (number < 0 || number > 3999) throw std::out_of_range("Value must be in the range 0 - 3,999.");
    if (number == 0) return "N";
    std::string numeral;
    // 1994 takes M (994 left), CM (94 left), XC (4 left) and IV (0 left), giving MCMXCIV. Zero has
    // to be handled before the loop, which would return an empty string for it.
    for (const auto& digit : kRomanDigits)
        while (number >= digit.value) {
            numeral += digit.letters;
            number -= digit.value;
        }
    return numeral;
}

std::string EpisodePanel::NumberText(int number) {
    try {
        return NumberToRoman(number);
    } catch (const std::out_of_range& e) {
        // A card that cannot be numbered still has to open and close, or the episode stops here.
        engine::Log::Warning(engine::Log::Format("EpisodePanel: episode {0}: {1}", number, e.what()));
        return std::to_string(number);
    }
}

void EpisodePanel::OnWake() { instans.Take(*this); }

void EpisodePanel::OnDestroyed() { instans.Release(*this); }

void EpisodePanel::OnStart() {
    // A card asked for before the panel's first start pass (an episode that opens on it in the
    // scene's first frame) is already up; hiding it now would leave the block waiting on nothing.
    if (showing_) return;
    GetCanvasGroup().SetAlpha(0);
    SetActive(false);
}

void EpisodePanel::SetActive(bool on) { GetObject().Activate(on); }

engine::UiGroup& EpisodePanel::GetCanvasGroup() {
    // An empty handle is filled from the object's own group or from one added here, so callers can
    // rely on getting a reference.
    if (!canvasGroup) {
        auto* found = GetObject().Get<engine::UiGroup>();
        canvasGroup = (found ? *found : GetObject().Add<engine::UiGroup>()).GetHandle<engine::UiGroup>();
    }
    return *canvasGroup;
}

void EpisodePanel::UpdateAlpha(float alpha, std::function<void()> onComplete) {
    auto groupHandle = GetCanvasGroup().GetHandle<engine::UiGroup>();
    // Two tweens on one group would both write its alpha, so the earlier one is killed before the
    // new one starts.
    engine::Tweens::Kill(groupHandle);
    auto tween = engine::Tweens::Float(
        groupHandle, [groupHandle] { return groupHandle ? groupHandle->Alpha() : 0.0f; },
        [groupHandle](const float& a) {
            if (groupHandle) groupHandle->SetAlpha(a);
        },
        alpha, fadeDuration);
    tween->SetEase(fadeTweenType);
    tween->OnComplete(std::move(onComplete));
}

void EpisodePanel::Say(int episodeNumber, const std::string& name, const std::string& text, bool /*show*/,
                       std::function<void()> onComplete) {
    // Set before the object is activated, because the first start pass may come after this call
    // and OnStart reads the flag.
    showing_ = true;
    SetActive(true);
    if (numberEpisode)
        numberEpisode->SetText(engine::Localization::TextOrKey("Episode") + " " + NumberText(episodeNumber));
    if (nameEpisode) nameEpisode->SetText(name);
    if (episodeText) episodeText->SetText(text);
    if (group) group->Enable(true);

    auto self = GetHandle<EpisodePanel>();
    // The nested lambdas are copied into std::function objects; the shared pointer lets them all
    // refer to one callback instead of copying it at every step.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    UpdateAlpha(1, [self, done] {
        if (!self) return;
        self->WaitForTap([self, done] {
            if (!self) return;
            self->UpdateAlpha(0, [self, done] {
                if (self) {
                    self->showing_ = false;
                    self->SetActive(false);
                }
                // Called after the flag is cleared and the panel is off, so a callback that opens
                // the next card at once does not have it hidden again. It stands outside the
                // handle check, so the caller goes on even if the panel is gone by then.
                if (*done) (*done)();
            });
        });
    });
}

void EpisodePanel::WaitForTap(std::function<void()> then) {
    // The tap hint does the waiting when the scene has one; both ways use the same minimum time.
    if (auto* waiter = WaitUntilMouseClick::instance.Get()) {
        waiter->WaitClickStart(MinimumShowSeconds, std::move(then));
        return;
    }
    // A scene without the tap hint still closes its card on a tap.
    StartRoutine(WaitingForTap(std::move(then)));
}

engine::Routine EpisodePanel::WaitingForTap(std::function<void()> then) {
    // Input is not looked at until the minimum time has passed, so a quick tap in the first 3
    // seconds does not close the card.
    co_await engine::Seconds(MinimumShowSeconds);
    co_await engine::Until([] { return WaitUntilMouseClick::Pressed(); });
    if (then) then();
}

} // namespace Quillon
