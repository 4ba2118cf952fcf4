#include "engine/display/SkeletalPlayer.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/Host.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9; // float time steps leave a sliver that is not worth a frame

} // namespace

std::vector<SkeletalClip> SkeletalClipsFromJson(const Json& json) {
    if (!json.is_array()) throw std::runtime_error("expected a list of clips [{\"name\", \"length\"}]");
    std::vector<SkeletalClip> clips;
    std::set<std::string> names;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string where = "clip " + std::to_string(i + 1);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty())
            throw std::runtime_error(where + " needs a \"name\"");
        SkeletalClip clip{entry["name"].get<std::string>(), 0};
        if (!names.insert(clip.name).second) throw std::runtime_error(where + " repeats the name " + clip.name);
        const Json length = entry.value("length", Json(0));
        if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0)
            throw std::runtime_error(where + " (" + clip.name + ") needs a length of 0 or more seconds");
        clip.length = length.get<double>();
        clips.push_back(std::move(clip));
    }
    return clips;
}

Json SkeletalClipsToJson(const std::vector<SkeletalClip>& clips) {
    Json list = Json::array();
    for (const auto& clip : clips) list.push_back(Json{{"name", clip.name}, {"length", clip.length}});
    return list;
}

const SkeletalClip* SkeletalPlayer::FindClip(const std::string& name) const {
    for (const auto& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

std::uint64_t SkeletalPlayer::Play(int track, const std::string& clip, bool loop) {
    const SkeletalClip* found = FindClip(clip);
    if (!found || track < 0 || IsDestroying()) return 0;
    const Host* host = Host::TryCurrent();
    const std::uint64_t play = ++lastPlay_;
    // The new play takes the track before the old one's end is told, so a listener that starts
    // something there in turn replaces the new play rather than being overwritten by it.
    auto replaced = tracks_.extract(track);
    tracks_[track] = Running{{found->name, 0, loop, play}, found->length, host ? host->FrameCount() : 0};
    if (replaced) {
        const Track& old = replaced.mapped().track;
        ended_.Raise(End{track, old.clip, old.play, false});
    }
    return play;
}

void SkeletalPlayer::Stop(int track) {
    if (tracks_.count(track)) Finish(track, false);
}

const SkeletalPlayer::Track* SkeletalPlayer::TrackAt(int track) const {
    const auto at = tracks_.find(track);
    return at == tracks_.end() ? nullptr : &at->second.track;
}

std::vector<std::string> SkeletalPlayer::PlayingClips() const {
    std::vector<std::string> names;
    for (const auto& [index, running] : tracks_) names.push_back(running.track.clip);
    return names;
}

void SkeletalPlayer::OnStart() {
    // A clip asked for before the first frame (the rig came with a new background) is what was
    // wanted; the start clip would cut it off.
    if (!startClip.empty() && !TrackAt(0)) Play(0, startClip, true);
}

void SkeletalPlayer::OnUpdate() {
    const Host& host = Host::Current();
    std::vector<std::pair<int, std::uint64_t>> done;
    for (auto& [index, running] : tracks_) {
        if (running.startFrame == host.FrameCount()) continue; // started during this frame
        Track& track = running.track;
        track.time += host.DeltaTime();
        if (!track.loop && track.time + kTimeEpsilon >= running.length) done.emplace_back(index, track.play);
        else if (track.loop) track.time = running.length > 0 ? std::fmod(track.time, running.length) : 0;
    }
    // A listener may start something on a track that is still to be finished here: only the play
    // that ran out is finished.
    for (const auto& [index, play] : done)
        if (const Track* track = TrackAt(index); track && track->play == play) Finish(index, true);
}

void SkeletalPlayer::OnDestroyed() {
    while (!tracks_.empty()) Finish(tracks_.begin()->first, false);
}

void SkeletalPlayer::Finish(int track, bool completed) {
    const auto at = tracks_.find(track);
    if (at == tracks_.end()) return;
    End end{track, at->second.track.clip, at->second.track.play, completed};
    tracks_.erase(at);
    ended_.Raise(end);
}

} // namespace engine
