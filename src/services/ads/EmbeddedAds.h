#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Event.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace services {

// How the next videos end: watched to the end, closed early by the viewer, failing to play, or
// never offered at all (nothing ever loads).
enum class AdOutcome { Finished, Skipped, Failed, Unavailable };

std::optional<AdOutcome> ParseAdOutcome(std::string_view text);
const char* AdOutcomeName(AdOutcome outcome);

// The rewarded-video network of this machine. There is no ads network to reach, so it plays its own
// stand-in video: after Initialize it loads one video `LoadSeconds` later, shows it on a full-screen
// "RewardedVideo" panel over the game for `PlaySeconds`, reports how it ended, then loads the next.
// The seconds are the host's unscaled frame time: a video plays on while the game's own time stands
// still, and headless runs and tests, which step the host, take no wall-clock time. Every notice is
// raised on the main thread, from a routine of the current host.
class EmbeddedAds : public std::enable_shared_from_this<EmbeddedAds> {
public:
    static constexpr double LoadSeconds = 1.0;
    static constexpr double PlaySeconds = 3.0;
    // A viewer who closes the video early does so this far in; a video that fails does at once.
    static constexpr double SkipSeconds = 1.0;
    static constexpr double FailSeconds = 0.1;
    static constexpr const char* ScreenName = "RewardedVideo";

    explicit EmbeddedAds(AdOutcome outcome = AdOutcome::Finished) : outcome_(outcome) {}
    EmbeddedAds(const EmbeddedAds&) = delete;
    EmbeddedAds& operator=(const EmbeddedAds&) = delete;
    ~EmbeddedAds();

    // The ending of every video shown from now on (one already playing keeps its own).
    void SetOutcome(AdOutcome outcome) { outcome_ = outcome; }
    AdOutcome Outcome() const { return outcome_; }

    // Starts the service with the application key (48 hexadecimal digits; another key is logged and
    // the service runs all the same) and starts loading the first video. Raises Initialized at once.
    // A second call does nothing.
    void Initialize(const std::string& appKey);
    bool IsInitialized() const { return initialized_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPlaying() const { return playing_; }

    // Shows the loaded video; false (and nothing shown) when none is loaded.
    bool Show();

    Event<> Initialized;
    Event<> Finished;                     // watched to its end: the viewer earned the reward
    Event<> Skipped;                      // closed before its end
    Event<const std::string&> ShowFailed; // could not be played

private:
    void StartLoading();
    void Ended(AdOutcome how);

    AdOutcome outcome_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool playing_ = false;
    engine::Handle<engine::Object> screen_;
};

} // namespace services
