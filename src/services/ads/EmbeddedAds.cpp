/*
 * Runs a small cycle of timed steps: load a video, show it on a covering screen, report its end,
 * load again. StartLoading and Show each start a host routine through After, and Ended closes the
 * cycle by calling StartLoading before it raises the outcome. The flags loaded_ and playing_ hold
 * the state between steps. The object has to be owned by a shared_ptr, since a routine whose weak
 * pointer is empty does nothing.
 */
#include "services/ads/EmbeddedAds.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace services {

namespace {

// Read in both directions, so a name that AdOutcomeName gives parses back to the same value. The
// match is exact: "skipped" is found, "Skipped" is not.
constexpr std::pair<AdOutcome, const char*> OutcomeNames[] = {{AdOutcome::Finished, "finished"},
                                                              {AdOutcome::Skipped, "skipped"},
                                                              {AdOutcome::Failed, "failed"},
                                                              {AdOutcome::Unavailable, "unavailable"}};

bool IsHexKey(const std::string& key) {
    return key.size() == 48 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Above every canvas of the game, as a video played by the device covers the app.
constexpr int ScreenSortOrder = 32000;

engine::Object& MakeScreen() {
    auto& host = engine::Host::Current();
    auto& screen = host.CreateObject(EmbeddedAds::ScreenName);
    // Without this a scene change during the video could take the screen away.
    host.KeepAcrossScenes(screen);
    screen.Add<engine::UiRect>();
    screen.Add<engine::UiCanvas>().sortOrder = ScreenSortOrder;
    screen.Add<engine::UiGroup>();
    screen.Add<engine::UiImage>().colour = engine::Colour{0, 0, 0, 1};
    auto& label = host.CreateObject("Label", &screen);
    label.Add<engine::UiRect>();
    label.Add<engine::UiText>().SetText(engine::Localization::TextOrKey("AdPlaying"));
    return screen;
}

// The timed steps run as routines of the host; each holds the service weakly, so a service dropped
// meanwhile (a test's reset) ends them quietly.
engine::Routine After(double seconds, std::weak_ptr<EmbeddedAds> weak, std::function<void(EmbeddedAds&)> then) {
    // The service is locked only after the wait, so a pending step does not keep it alive.
    co_await engine::RealSeconds(seconds);
    if (auto self = weak.lock()) then(*self);
}

} // namespace

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
    for (const auto& [outcome, name] : OutcomeNames)
        if (text == name) return outcome;
    return std::nullopt;
}

const char* AdOutcomeName(AdOutcome outcome) {
    for (const auto& [known, name] : OutcomeNames)
        if (known == outcome) return name;
    return "unknown";
}

EmbeddedAds::~EmbeddedAds() {
    // Needed when the service goes away in mid-video: the pending routine then finds no service
    // and would leave the screen up.
    if (auto* screen = screen_.Get()) screen->Destroy();
}

void EmbeddedAds::Initialize(const std::string& appKey) {
    if (initialized_) return;
    if (!IsHexKey(appKey))
        engine::Log::Warning("The ads application key is not 48 hexadecimal digits (adsAppKey in settings.json); "
                             "the embedded ads service runs without one");
    // Set before the event, so a handler that calls Initialize again returns at once.
    initialized_ = true;
    Initialized.Raise();
    StartLoading();
}

void EmbeddedAds::StartLoading() {
    if (outcome_ == AdOutcome::Unavailable) {
        engine::Log::Info("No rewarded video is on offer");
        return;
    }
    engine::Host::Current().StartRoutine(After(LoadSeconds, weak_from_this(), [](EmbeddedAds& self) {
        // Checked again because the outcome may have changed to Unavailable during the wait.
        if (self.outcome_ == AdOutcome::Unavailable || self.playing_) return;
        self.loaded_ = true;
        engine::Log::Info("Rewarded video loaded");
    }));
}

bool EmbeddedAds::Show() {
    if (!loaded_ || playing_) return false;
    loaded_ = false;
    playing_ = true;
    screen_ = MakeScreen().GetHandle();
    engine::Log::Info(std::string("Rewarded video playing (it will end: ") + AdOutcomeName(outcome_) + ")");
    // Copied so that the length and the reported ending stay the same if SetOutcome is called
    // while the video plays.
    const AdOutcome how = outcome_;
    const double length = how == AdOutcome::Finished  ? PlaySeconds
                          : how == AdOutcome::Skipped ? SkipSeconds
                                                      : FailSeconds;
    engine::Host::Current().StartRoutine(
        After(length, weak_from_this(), [how](EmbeddedAds& self) { self.Ended(how); }));
    return true;
}

// Handlers run last and find the service idle, with the screen released. A Show call from a
// handler still returns false, because the next video needs LoadSeconds to load.
void EmbeddedAds::Ended(AdOutcome how) {
    playing_ = false;
    if (auto* screen = screen_.Get()) screen->Destroy();
    screen_ = {};
    StartLoading();
    switch (how) {
    case AdOutcome::Finished:
        Finished.Raise();
        break;
    case AdOutcome::Skipped:
        Skipped.Raise();
        break;
    default:
        ShowFailed.Raise("the video could not be played");
        break;
    }
}

} // namespace services
