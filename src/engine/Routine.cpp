/*
 * Turns awaitables into wait records, with deadlines counted from the current host's clocks when
 * the routine suspends.
 */
#include "engine/Routine.h"

#include "engine/Host.h"

namespace engine {

Wait NextFrame::MakeWait() const { return WaitFrames{Host::Current().FrameCount() + 1}; }

Wait Frames::MakeWait() const { return WaitFrames{Host::Current().FrameCount() + (count ? count : 1)}; }

Wait Seconds::MakeWait() const {
    const Host& host = Host::Current();
    // The frame bound makes even zero seconds wait for the next frame.
    return WaitScaled{host.Time() + seconds, host.FrameCount() + 1};
}

Wait RealSeconds::MakeWait() const {
    const Host& host = Host::Current();
    return WaitReal{host.RealTime() + seconds, host.FrameCount() + 1};
}

Wait EndOfFrame::MakeWait() const {
    const Host& host = Host::Current();
    // In frame 7 this gives 7 before the end-of-frame phase, but 8 during it, later or when idle.
    const bool before =
        host.FrameCount() > 0 && host.CurrentPhase() != Phase::Idle && host.CurrentPhase() < Phase::EndOfFrame;
    return WaitEndOfFrame{before ? host.FrameCount() : host.FrameCount() + 1};
}

} // namespace engine
