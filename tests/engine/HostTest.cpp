#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/InputState.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiLocalized.h"
#include "support/EngineTest.h"
#include "support/TestGlobals.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Hosts made and destroyed one after another in one process, as a test run or a tool does.
class HostLifetimeTest : public ::testing::Test {
protected:
    HostLifetimeTest() {
        ResetGlobals();
        Localization::SetLanguageEntries("English", {{"Play", "Play"}});
        Localization::SetLanguageEntries("Russian", {{"Play", "Играть"}});
    }
    ~HostLifetimeTest() override { ResetGlobals(); }
};

TEST_F(HostLifetimeTest, ClosingRunsTheDisableAndDestroyHooksOfEverythingStillAlive) {
    Journal journal;
    {
        Host host;
        host.CreateScene("Level");
        host.CreateObject("a").Add<Recorder>(journal, "a");
        auto& kept = host.CreateObject("p");
        kept.Add<Recorder>(journal, "p");
        host.KeepAcrossScenes(kept);
        auto& idle = host.CreateObject("idle");
        idle.Activate(false);
        idle.Add<Recorder>(journal, "idle"); // never woke: no hooks to run
        host.Step(0.02);
        journal.clear();
    }
    // As on a scene unload: disabled at once, scene by scene with the persistent one last, then
    // destroyed.
    EXPECT_EQ(journal, (Journal{"a:disable", "p:disable", "a:destroy", "p:destroy"}));
}

TEST_F(HostLifetimeTest, ALanguageChangeAfterTheHostWentReachesOnlyTheLiveHostsTexts) {
    {
        Host first;
        auto& object = first.CreateObject("label");
        object.Add<UiText>();
        object.Add<UiLocalized>().SetKey("Play");
        first.Step(0.02);
    }
    Host second;
    auto& text = second.CreateObject("label").Add<UiText>();
    auto& label = text.GetObject().Add<UiLocalized>();
    label.SetKey("Play");
    EXPECT_EQ(Localization::LanguageChanged().Count(), 1u); // the first host's label left with it

    EXPECT_TRUE(Localization::SetLanguage("Russian")); // under AddressSanitizer: no freed label is called
    EXPECT_EQ(text.Text(), "Играть");
}

TEST_F(HostLifetimeTest, ASecondHostStartsWithFreshPiecesAndPlaysItsTweens) {
    float firstValue = 0;
    {
        Host first;
        Tweens::Float(
            {}, [&] { return firstValue; }, [&](const float& v) { firstValue = v; }, 1, 1.0);
        InputState::SetScreenSize(10, 20);
        InputState::QueueKey("A");
        SoundOutput::SetVolume(0.25f);
        SoundOutput::Record(SoundOutput::Started{.clip = "knock", .source = "door"});
        first.Step(0.5);
        EXPECT_TRUE(InputState::KeyPressed("A"));
    }
    Host second;
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(InputState::ScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(SoundOutput::Volume(), 1);
    EXPECT_TRUE(SoundOutput::Log().empty());
    second.Step(0.02);
    EXPECT_FALSE(InputState::KeyPressed("A"));

    float value = 0;
    Tweens::Float(
        {}, [&] { return value; }, [&](const float& v) { value = v; }, 1, 1.0);
    for (int i = 0; i < 60; ++i) second.Step(1.0 / 50);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
