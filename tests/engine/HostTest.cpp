/*
 * Checks how a host runs its frames and what it leaves behind when it closes. The lifetime tests
 * build hosts one after another and look at closing hooks, language subscriptions, tweens, input
 * and sound, which are reached through static calls and could leak from one host to the next. The
 * frame tests attach actors that write each hook to a shared journal, change the scene between or
 * during passes, step the host, and compare the journal with the expected order. The last test
 * replaces fixed expectations with a walk of the tree after random changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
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
    // The reset comes first so that the two languages are registered on a clean state, whatever an
    // earlier test left in the globals.
    HostLifetimeTest() {
        ResetGlobals();
        Localization::SetLanguageEntries("English", {{"Play", "Play"}});
        Localization::SetLanguageEntries("Russian", {{"Play", "Играть"}});
    }
    ~HostLifetimeTest() override { ResetGlobals(); }
};

TEST_F(HostLifetimeTest, ClosingRunsTheDisableAndDestroyHooksOfEverythingStillAlive) {
    // Declared outside the block because the recorders hold a reference to it and still write
    // while the host is being destroyed.
    Journal journal;
    {
        Host host;
        host.CreateScene("Level");
        host.CreateObject("a").Add<Recorder>(journal, "a");
        auto& kept = host.CreateObject("p");
        kept.Add<Recorder>(journal, "p");
        host.KeepAcrossScenes(kept);
        auto& idle = host.CreateObject("idle");
        // Deactivated before the recorder is added, so the component never gets a chance to wake.
        idle.Activate(false);
        idle.Add<Recorder>(journal, "idle"); // never woke: no hooks to run
        host.Step(0.02);
        // Drops the start-up entries; what the journal holds afterwards was written by the closing
        // brace that destroys the host.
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
    // The second host has not stepped yet, so its label must already be subscribed. Two labels
    // were made in all, and a count of 2 would mean the first one's subscription outlived it.
    EXPECT_EQ(Localization::LanguageChanged().Count(), 1u); // the first host's label left with it

    EXPECT_TRUE(Localization::SetLanguage("Russian")); // under AddressSanitizer: no freed label is called
    // The new text is there without a step, so the change reaches the label within SetLanguage
    // itself.
    EXPECT_EQ(text.Text(), "Играть");
}

TEST_F(HostLifetimeTest, ASecondHostStartsWithFreshPiecesAndPlaysItsTweens) {
    float firstValue = 0;
    {
        Host first;
        // The tween runs for 1 s and the host steps only 0.5 s, so it is still active when the
        // first host closes. That is what makes the later count of 0 prove something.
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
    // A step is taken before asking about the key, so a press left over from the first host would
    // have had its chance to be delivered.
    second.Step(0.02);
    EXPECT_FALSE(InputState::KeyPressed("A"));

    float value = 0;
    Tweens::Float(
        {}, [&] { return value; }, [&](const float& v) { value = v; }, 1, 1.0);
    // 60 steps of 0.02 s make 1.2 s, enough for the 1 s tween to reach its end value and be
    // removed from the active count.
    for (int i = 0; i < 60; ++i) second.Step(1.0 / 50);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace

namespace {

// Journals its per-frame hooks as "name:hook" and runs the test's action in the chosen one, so a
// test can change the scene in the middle of a pass.
class Actor : public Component {
public:
    // The journal is kept by reference, so it must outlive the actor.
    Actor(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    // An empty function means that the hook is only journalled. Tests set and clear these between
    // frames.
    std::function<void()> onFixed, onUpdate, onLate;

protected:
    void OnStart() override { Note("start"); }
    void OnFixedTick() override { Note("fixed", onFixed); }
    void OnUpdate() override { Note("update", onUpdate); }
    void OnLateUpdate() override { Note("late", onLate); }

private:
    void Note(const char* hook, const std::function<void()>& action = {}) {
        // The entry is written before the action runs, so anything the action causes appears after
        // it in the journal.
        journal_.push_back(name_ + ":" + hook);
        if (action) action();
    }
    Journal& journal_;
    std::string name_;
};

// A component with no per-frame hook, as most story commands are.
class Inert : public Component {};

// Keeps the order of the matching lines. The suffix is passed with its colon, as in ":update", so
// it matches the hook part and not the end of an actor's name.
Journal Only(const Journal& journal, const std::string& suffix) {
    Journal kept;
    for (const auto& line : journal)
        if (line.ends_with(suffix)) kept.push_back(line);
    return kept;
}

// The action is taken by value so that the coroutine's own frame holds it across the suspension; a
// reference could dangle by the time the routine resumes.
Routine AfterOneFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

// One frame of 0.02 s holds exactly one fixed tick.
constexpr double kFrame = Host::FixedDeltaTime;

class FramePassTest : public EngineTest {
protected:
    FramePassTest() {
        // Accepts any scene name and adds nothing, so tests can load scenes such as "Level"
        // without content and fill them by hand.
        host.SetSceneSource([](const std::string&, Scene&) { return true; });
    }
    Actor& ActorOn(Object& object, const std::string& name) { return object.Add<Actor>(journal, name); }
    // Object and actor share one name, so a journal line also tells which object was reached.
    Actor& NewActor(const std::string& name, Object* parent = nullptr) {
        return ActorOn(host.CreateObject(name, parent), name);
    }
    // One frame, then what it delivered.
    Journal Frame() {
        // Clearing first limits the result to this frame, and returning a copy lets the caller
        // keep it while later frames overwrite the journal.
        journal.clear();
        host.Step(kFrame);
        return journal;
    }
    Journal journal;
};

TEST_F(FramePassTest, HooksFollowTheTreeAsItIsRearranged) {
    host.CreateScene("A");
    host.CreateScene("B");
    Object& r1 = host.CreateObject("r1");
    ActorOn(r1, "r1a");
    // A component without hooks sits between two actors to show that it neither breaks nor shifts
    // their order.
    r1.Add<Inert>();
    ActorOn(r1, "r1b");
    Actor& c1 = NewActor("c1", &r1);
    Actor& c2 = NewActor("c2", &r1);
    Actor& r2 = NewActor("r2");
    Actor& b = ActorOn(host.CreateObjectIn(*host.FindScene("B"), "b"), "b");
    Object& kept = host.CreateObject("p");
    ActorOn(kept, "p");
    host.KeepAcrossScenes(kept);
    host.Step(kFrame);
    // The order is depth first: an object's components as they were added, then its children, then
    // the next root, then the next scene. The persistent scene leads, which puts p first although
    // it was created last.
    EXPECT_EQ(Only(Frame(), ":update"),
              (Journal{"p:update", "r1a:update", "r1b:update", "c1:update", "c2:update", "r2:update", "b:update"}));

    // Three moves at once: c2 goes ahead of c1, r2 leaves the roots to become c1's child, and b
    // joins p in the persistent scene. The expected order therefore has b right after p, and r2
    // directly after c1.
    c2.GetObject().SetSiblingIndex(0);
    r2.GetObject().SetParent(&c1.GetObject());
    host.KeepAcrossScenes(b.GetObject());
    ActorOn(r1, "r1c"); // starts in this frame's start pass, after its object's first two
    EXPECT_EQ(Only(Frame(), ":update"), (Journal{"p:update", "b:update", "r1a:update", "r1b:update", "r1c:update",
                                                 "c2:update", "c1:update", "r2:update"}));
}

TEST_F(FramePassTest, AComponentAddedDuringAFrameJoinsAtTheNextStartPass) {
    struct Case {
        const char* where;
        Journal sameFrame;
    };
    // The lists show where start passes fall. A component added from input gets the whole frame;
    // one added in the fixed pass is started before update but has missed fixed; from update
    // onwards there is no further start pass, so it gets nothing until the next frame.
    const Case cases[] = {
        {"input", {"n:start", "n:fixed", "n:update", "n:late"}},
        {"fixed", {"n:start", "n:update", "n:late"}},
        {"update", {}},
        {"routine", {}},
        {"late", {}},
        {"main queue", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string where = c.where;
        Object& holder = host.CreateObject(std::string("holder-") + c.where);
        Actor& adder = ActorOn(holder, "adder");
        host.Step(kFrame);
        auto add = [&] { NewActor("n", &holder); };
        if (where == "input") host.QueueInput(add);
        if (where == "fixed") adder.onFixed = add;
        if (where == "update") adder.onUpdate = add;
        if (where == "late") adder.onLate = add;
        if (where == "routine") host.StartRoutine(AfterOneFrame(add));
        if (where == "main queue") host.MainQueue().Post(add);
        journal.clear();
        host.Step(kFrame);
        // Without this the adder would create another n in the next frame and spoil its journal.
        adder.onFixed = adder.onUpdate = adder.onLate = nullptr;
        std::erase_if(journal, [](const std::string& line) { return line.starts_with("adder:"); });
        EXPECT_EQ(journal, c.sameFrame);
        Journal next = Frame();
        std::erase_if(next, [](const std::string& line) { return line.starts_with("adder:"); });
        // An n that got nothing in its first frame must now start and receive all three hooks; one
        // that already started must not start again.
        EXPECT_EQ(next, c.sameFrame.empty() ? (Journal{"n:start", "n:fixed", "n:update", "n:late"})
                                            : (Journal{"n:fixed", "n:update", "n:late"}));
        // Each n is a child of the holder and goes with it, and the step lets the destruction
        // finish, so the next case begins without old actors.
        holder.Destroy();
        host.Step(kFrame);
    }
}

TEST_F(FramePassTest, AComponentStoppedByAnEarlierOneGetsNoFurtherHooksThatFrame) {
    // The stop happens in first's update, after the fixed pass, so later still has its fixed entry
    // but neither update nor late.
    const Journal firstOnly = {"first:fixed", "later:fixed", "first:update", "first:late"};
    struct Case {
        const char* what;
        std::function<void(Actor&)> stop;
        Journal frame;
    };
    const Case cases[] = {
        {"disabled", [](Actor& a) { a.Enable(false); }, firstOnly},
        {"destroyed", [](Actor& a) { a.Destroy(); }, firstOnly},
        {"its object deactivated", [](Actor& a) { a.GetObject().Activate(false); }, firstOnly},
        {"its object destroyed", [](Actor& a) { a.GetObject().Destroy(); }, firstOnly},
        {"its parent deactivated", [](Actor& a) { a.GetObject().Parent()->Activate(false); }, firstOnly},
        {"its scene unloaded",
         [this](Actor&) { host.UnloadScene("Level"); },
         {"first:fixed", "later:fixed", "first:update"}},
        {"destroyed at once while editing",
         [this](Actor& a) {
             // With editing mode on, the object goes at once, while the update pass that would
             // have reached it is still running. The mode is switched off again within the action
             // so the rest of the frame runs as usual.
             host.SetEditingMode(true);
             a.GetObject().Destroy();
             host.SetEditingMode(false);
         },
         firstOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(host.LoadScene("Level", LoadMode::Add));
        Scene& level = *host.FindScene("Level");
        Actor& first = ActorOn(host.CreateObjectIn(level, "first"), "first");
        Actor& later = NewActor("later", &host.CreateObjectIn(level, "parent"));
        host.Step(kFrame);
        // Set only after a plain step, so both actors have started and the stop falls in the frame
        // that is being journalled. In the unload case first goes as well, which is why that case
        // expects no first:late.
        first.onUpdate = [&] { c.stop(later); };
        EXPECT_EQ(Frame(), c.frame);
        // The unload case has already removed the scene; the others must do it here so that the
        // next case can load an empty Level.
        if (host.FindScene("Level")) host.UnloadScene("Level");
        host.Step(kFrame);
    }
}

TEST_F(FramePassTest, AComponentBackInPlayBeforeItsTurnGetsItsHook) {
    Object& parent = host.CreateObject("parent");
    Actor& first = NewActor("first", &parent);
    Actor& later = NewActor("later", &parent);
    Object& hidden = host.CreateObject("hidden");
    Actor& shown = NewActor("shown", &hidden);
    host.Step(kFrame);
    // Hidden only after a step, so shown has already started and no start entry appears when it
    // returns.
    hidden.Activate(false);

    first.onUpdate = [&] {
        later.Enable(false);
        later.Enable(true);
    };
    EXPECT_EQ(Only(Frame(), ":update"), (Journal{"first:update", "later:update"})) << "disabled and enabled again";

    first.onUpdate = [&] {
        later.GetObject().Activate(false);
        later.GetObject().Activate(true);
    };
    EXPECT_EQ(Only(Frame(), ":update"), (Journal{"first:update", "later:update"}))
        << "its object deactivated and activated again";

    // Here later is already disabled when the frame begins and is enabled by first just before its
    // own turn, which is early enough for the update.
    later.Enable(false);
    first.onUpdate = [&] { later.Enable(true); };
    EXPECT_EQ(Only(Frame(), ":update"), (Journal{"first:update", "later:update"})) << "enabled again";

    // An object that comes back in the middle of a pass joins from the next pass on.
    first.onUpdate = [&] { hidden.Activate(true); };
    // The hidden object stands after parent, so its turn in the update pass was still to come, yet
    // shown gets only the late hook. This differs from later above, whose object was active when
    // the pass began.
    EXPECT_EQ(Frame(), (Journal{"first:fixed", "later:fixed", "first:update", "later:update", "first:late",
                                "later:late", "shown:late"}));
    first.onUpdate = nullptr;

    // A turn that has passed does not come round again in the same pass.
    first.Enable(false);
    // By now first's turn has gone by, so enabling it gives no update in this frame; shown appears
    // because its object stayed active from the previous step.
    later.onUpdate = [&] { first.Enable(true); };
    EXPECT_EQ(Only(Frame(), ":update"), (Journal{"later:update", "shown:update"}));
    (void)shown;
}

TEST_F(FramePassTest, FocusAndPauseReachOnlyActiveEnabledComponents) {
    host.CreateObject("on").Add<Recorder>(journal, "on");
    host.CreateObject("off").Add<Recorder>(journal, "off").Enable(false);
    Object& hidden = host.CreateObject("hidden");
    host.CreateObject("below", &hidden).Add<Recorder>(journal, "below");
    // The object below remains active in itself and its recorder enabled; only the inactive parent
    // keeps it from being told.
    hidden.Activate(false);
    host.Step(kFrame);
    journal.clear();
    host.SetFocus(false);
    host.SetPaused(true);
    EXPECT_EQ(journal, (Journal{"on:blur", "on:pause"}));
}

// Random rearrangements between frames: each object's activity and the order of the updates must
// be those a walk of the tree gives.
TEST_F(FramePassTest, ActivityAndHookOrderMatchAWalkOfTheTreeAfterRandomChanges) {
    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    // Taking a remainder in pick avoids the standard distributions, whose results may differ
    // between libraries.
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Handles, not pointers, because objects vanish through destruction and scene unloads; a
    // handle whose object is gone is skipped in alive.
    std::vector<Handle<Object>> objects;
    std::vector<std::string> scenes = {"s0"};
    host.CreateScene("s0");
    int made = 0;

    auto alive = [&] {
        std::vector<Object*> live;
        for (auto& h : objects)
            if (auto* o = h.Get(); o && !o->IsDestroying()) live.push_back(o);
        return live;
    };
    // The independent model: an object is active only if everything above it is, it is active
    // itself and it is not being destroyed. It visits a parent before its children and builds the
    // expected update order on the way.
    std::function<void(Object&, bool, Journal&)> walk = [&](Object& o, bool above, Journal& order) {
        const bool active = above && o.IsActiveSelf() && !o.IsDestroying();
        EXPECT_EQ(o.IsActive(), active) << o.Name();
        for (auto* a : o.GetAll<Actor>())
            if (active && a->IsEnabled()) order.push_back(a->Name() + ":update");
        for (const auto& child : o.Children()) walk(*child, active, order);
    };

    for (int round = 0; round < 300; ++round) {
        auto live = alive();
        // With nothing alive only creation is possible, which also keeps the indexing into live
        // below from meeting an empty list. Creation holds five of the thirteen numbers, so the
        // tree tends to be refilled as other changes remove objects.
        switch (live.empty() ? 0 : pick(13)) {
        case 0:
        case 1:
        case 9:
        case 10:
        case 11: {
            // One pick in three makes a root in a random scene; otherwise the new object goes
            // under a random live one.
            Object* parent = live.empty() || pick(3) == 0 ? nullptr : live[pick(live.size())];
            Object& o =
                parent ? host.CreateObject("o" + std::to_string(made), parent)
                       : host.CreateObjectIn(*host.FindScene(scenes[pick(scenes.size())]), "o" + std::to_string(made));
            ++made;
            if (pick(2)) ActorOn(o, o.Name());
            objects.push_back(o.GetHandle());
            break;
        }
        case 2:
        case 12:
            live[pick(live.size())]->Activate(pick(3) != 0);
            break;
        case 3:
            // The chosen parent may be the object itself or one of its descendants. No particular
            // outcome is assumed, since the walk reads whatever tree results.
            live[pick(live.size())]->SetParent(pick(4) == 0 ? nullptr : live[pick(live.size())]);
            break;
        case 4:
            // The index runs from 0 to 3 whatever the number of siblings, so values past the end
            // are tried too.
            live[pick(live.size())]->SetSiblingIndex(pick(4));
            break;
        case 5: {
            Object* o = live[pick(live.size())];
            if (auto* a = o->Get<Actor>()) a->Enable(!a->IsEnabled());
            break;
        }
        case 6:
            live[pick(live.size())]->Destroy();
            break;
        case 7:
            host.KeepAcrossScenes(*live[pick(live.size())]);
            break;
        case 8:
            // At least one name must stay in the list, because creating a root picks a scene from
            // it. Since only the last is removed, s0 stays throughout.
            if (scenes.size() > 1 && pick(2)) {
                host.UnloadScene(scenes.back());
                scenes.pop_back();
            } else {
                // The round number keeps names unique. Round 0 cannot repeat s0, as nothing is
                // alive then and an object is created instead.
                scenes.push_back("s" + std::to_string(round));
                host.LoadScene(scenes.back(), LoadMode::Add);
            }
            break;
        }
        host.Step(kFrame); // every actor has started
        Journal expected;
        // The model is taken after the settling step and before the measured frame, with no change
        // between them, so both describe the same tree.
        for (auto* scene : host.LoadedScenes())
            for (const auto& root : scene->Roots()) walk(*root, scene->IsLoaded(), expected);
        EXPECT_EQ(Only(Frame(), ":update"), expected) << "round " << round;
    }
}

} // namespace
