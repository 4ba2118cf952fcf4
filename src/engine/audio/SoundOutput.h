#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Event.h"

namespace engine {

// Where every sound goes: the one listener of the app, with its global volume, and a log of every
// sound that started (there is no sound device; the log is what the terminal front end shows and
// what tests read). It reads and writes the current host's SoundListener, which a new host starts
// afresh (volume 1, nothing heard).
class SoundOutput {
public:
    struct Started {
        std::string clip;        // the clip's name
        std::string source;      // the name of the playing object
        float volume = 1;        // the source's own volume
        float audibleVolume = 1; // times the listener volume when it started
        bool loop = false;
        double startTime = 0; // seconds into the clip
        bool once = false;    // a one-shot over whatever the source plays
        std::uint64_t frame = 0;
    };

    static float Volume();
    static void SetVolume(float volume); // clamped to 0..1
    static bool IsSilent() { return Volume() <= 0; }

    static const std::vector<Started>& Log();
    static void ClearLog();
    // Raised as each sound starts, after it is logged.
    static Event<const Started&>& OnStarted();

    static void Record(Started entry);
};

// One host's listener. Each host owns one, so a new host starts at full volume with nothing heard;
// with no host, a detached one (reset with the other globals) serves.
struct SoundListener {
    float volume = 1;
    std::vector<SoundOutput::Started> log;
    Event<const SoundOutput::Started&> started;
};

} // namespace engine
