#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Json.h"

namespace engine {

// One animation of a rig: its name and how long one run of it lasts.
struct SkeletalClip {
    std::string name;
    double length = 0; // seconds

    friend bool operator==(const SkeletalClip&, const SkeletalClip&) = default;
};

// The clips of a rig in their document form, [{"name": "drizzle", "length": 2.5}, ...]. Throws
// std::runtime_error naming the clip at fault (no name, a name used twice, a length that is not a
// number of 0 or more seconds).
std::vector<SkeletalClip> SkeletalClipsFromJson(const Json& json);
Json SkeletalClipsToJson(const std::vector<SkeletalClip>& clips);

// A skeletal rig (an animated background) as the model knows it: which clip plays on which track,
// how far into it, and when a clip played once is over. Bones, skins and meshes are content for a
// renderer, which poses the rig from each track's clip and time.
//
// Tracks are numbered from 0 and play side by side (a renderer layers the higher ones over the lower).
// Time is scaled and passes only while the player is active and enabled, so a hidden rig holds where
// it was; a clip started in a frame counts from the next one. A clip played once leaves its track
// when it has run its length.
class SkeletalPlayer : public Component {
public:
    struct Track {
        std::string clip;
        double time = 0; // seconds into the clip (into the current run, for a loop)
        bool loop = false;
        std::uint64_t play = 0; // the number Play gave it
    };
    // Raised once for every play that ends: `completed` when a clip played once ran to its end; not
    // when it was replaced, stopped or its player went, so nothing waits for an end that cannot come.
    struct End {
        int track = 0;
        std::string clip;
        std::uint64_t play = 0;
        bool completed = false;
    };

    std::vector<SkeletalClip> clips;
    std::string startClip; // played looping on track 0 when the player starts, unless a clip was
                           // started there before; empty for none

    // Starts `clip` on `track` from its beginning, in place of what played there. Returns the play's
    // number (never 0), or 0, changing nothing, for a clip the rig does not have or a negative track.
    std::uint64_t Play(int track, const std::string& clip, bool loop);
    void Stop(int track);
    const Track* TrackAt(int track) const;
    // The clips playing now, lowest track first.
    std::vector<std::string> PlayingClips() const;
    const SkeletalClip* FindClip(const std::string& name) const;

    Event<const End&>& Ended() { return ended_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    struct Running {
        Track track;
        double length = 0;
        std::uint64_t startFrame = 0;
    };
    void Finish(int track, bool completed);

    std::map<int, Running> tracks_;
    std::uint64_t lastPlay_ = 0;
    Event<const End&> ended_;
};

} // namespace engine
