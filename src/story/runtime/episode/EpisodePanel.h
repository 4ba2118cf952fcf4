#pragma once
#include "engine/SingleInstance.h"
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace Quillon {

// The scene's title card: "Episode" with the number in Roman numerals, the episode's name and its
// description. It fades in, stays until the player taps (3 seconds at least), fades out and hands
// control back. Between cards it is inactive and transparent.
class EpisodePanel : public engine::Component {
public:
    // The panel of the scene, set when it wakes.
    static inline engine::SingleInstance<EpisodePanel> instans;

    // The shortest time the card stays up before a tap closes it.
    static constexpr int MinimumShowSeconds = 3;

    float fadeDuration = 0.5f;
    engine::Ease fadeTweenType = engine::Ease::InOutQuad;
    engine::Handle<engine::UiText> numberEpisode, nameEpisode, episodeText;
    engine::Handle<engine::UiLayout> group;
    engine::Handle<engine::UiGroup> canvasGroup; // found, or added, on first use
    // Kept with the scene; the card does not use them.
    bool fadeWhenDone = true;
    float targetAlpha = 0;
    float fadeCoolDownTimer = 0;

    static EpisodePanel* GetEpisodePanel() { return instans.Get(); }

    // Shows the card and runs `onComplete` once it is gone. `show` is not used.
    void Say(int episodeNumber, const std::string& name, const std::string& text, bool show,
             std::function<void()> onComplete);

    void SetActive(bool on);
    engine::UiGroup& GetCanvasGroup();
    // Tweens the group's alpha to `alpha` over fadeDuration, then runs `onComplete`.
    void UpdateAlpha(float alpha, std::function<void()> onComplete);

    // The Roman numeral of 1 to 3999, "N" for 0. Throws std::out_of_range ("Value must be in the
    // range 0 - 3,999.") for any other number.
    static std::string NumberToRoman(int number);
    // The card's number line: the numeral, or the plain decimal number when it has none.
    static std::string NumberText(int number);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void WaitForTap(std::function<void()> then);
    engine::Routine WaitingForTap(std::function<void()> then);
    bool showing_ = false;
};

} // namespace Quillon
