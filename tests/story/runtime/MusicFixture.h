#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundPlayer.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/audio/MusicManager.h"
#include "support/CurrentStory.h"

// A flowchart scene of the open story "QY_Cover", the framework's music manager and a few clips:
// music "theme" and "night", ambience "rain" and "street", sounds "knock" (1.2 s) and "door" (2.5 s).
class MusicFixture : public StoryFlowchartFixture {
protected:
    using Clip = std::shared_ptr<engine::AudioClip>;

    MusicFixture() {
        BindCurrentStory();
        music = Quillon::MusicManager::Instance();
    }

    static Clip MakeClip(const std::string& name, double length) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{name, length});
    }

    StoryData& Save() { return *Player::GetOrCreatePurchasedItems("QY_Cover").Story(); }
    engine::SoundPlayer& Music() { return *music->audioSourceMusic; }
    engine::SoundPlayer& Ambience() { return *music->audioSourceAmbiance; }
    // What the source plays now, "" when it is quiet.
    static std::string Playing(const engine::SoundPlayer& source) {
        return source.IsPlaying() && source.Clip() ? source.Clip()->name : std::string();
    }
    // The clips started since the test began, in order.
    static std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& entry : engine::SoundOutput::Log()) names.push_back(entry.clip);
        return names;
    }
    // Steps `seconds` of game time in frames of 0.05 s.
    void Advance(double seconds) { StepFrames(static_cast<int>(seconds * 20 + 0.5), 0.05); }

    Quillon::MusicManager* music = nullptr;
    Clip theme = MakeClip("theme", 90);
    Clip night = MakeClip("night", 60);
    Clip rain = MakeClip("rain", 120);
    Clip street = MakeClip("street", 80);
    Clip knock = MakeClip("knock", 1.2);
    Clip door = MakeClip("door", 2.5);
};
