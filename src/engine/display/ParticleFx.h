#pragma once
#include <cstdint>

#include "common/Event.h"
#include "engine/Component.h"

namespace engine {

// A particle effect as the model knows it: whether it is playing and for how long. It plays on
// scaled time for `duration` seconds (for ever when looping) and then stops by itself; every play
// that stops, by itself or through Stop, raises Stopped exactly once. The look of the particles is
// content for a renderer.
//
// Time passes only while the effect is active and enabled: a deactivated effect holds where it was
// and goes on when it is active again. A destroyed effect says nothing more.
class ParticleFx : public Component {
public:
    double duration = 1;
    bool looping = false;
    bool playOnStart = false;

    // Starts from the beginning (a playing effect restarts without a stop notice). Time counts from
    // the next frame on.
    void Play();
    // Stops a playing effect and raises Stopped; nothing when it is not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Elapsed() const { return elapsed_; }

    Event<>& Stopped() { return stopped_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Finish();

    bool playing_ = false;
    double elapsed_ = 0;
    std::uint64_t playFrame_ = 0;
    Event<> stopped_;
};

} // namespace engine
