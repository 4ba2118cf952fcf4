/*
 * Takes objects through creation, activation, reparenting, scene changes and destruction, and
 * compares the hook calls that Recorder components append to one journal. Tests build objects on
 * the fixture's host, act, and clear the journal between stages, so a comparison covers only what
 * happened since the last clear. Wake, enable and disable entries appear inside the call that
 * causes them. Start and update entries need a Step, and so does destruction outside editing mode.
 */
#include <gtest/gtest.h>

#include "engine/Host.h"
#include "support/EngineTest.h"

using namespace engine;
using Journal = std::vector<std::string>;

class ObjectTest : public EngineTest {
protected:
    // Shared by the Recorders a test adds, so entries of different objects land in one list and
    // their relative order can be compared.
    Journal journal;
};

TEST_F(ObjectTest, HooksFireInDocumentedOrderThroughALifetime) {
    Object& o = host.CreateObject("a");
    o.Add<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a:wake", "a:enable"}));
    journal.clear();

    // A step of 0.02 is long enough for one fixed tick, which is why a:fixed appears here. Start
    // comes before that first tick, not just before the first update.
    host.Step(0.02);
    EXPECT_EQ(journal, (Journal{"a:start", "a:fixed", "a:update", "a:late"}));
    journal.clear();

    o.Activate(false);
    o.Activate(true);
    EXPECT_EQ(journal, (Journal{"a:disable", "a:enable"}));
    journal.clear();

    host.SetFocus(true);
    host.SetPaused(true);
    EXPECT_EQ(journal, (Journal{"a:focus", "a:pause"}));
    journal.clear();

    o.Destroy();
    EXPECT_TRUE(journal.empty()) << "destroy waits for the end of the frame";
    // The object goes in this step without an update or late entry, and disable still comes before
    // destroy.
    host.Step(0.001);
    EXPECT_EQ(journal, (Journal{"a:disable", "a:destroy"})) << "no more updates once destroy was asked for";
}

TEST_F(ObjectTest, InactiveObjectWakesOnlyWhenActivated) {
    Object& parent = host.CreateObject("parent");
    parent.Activate(false);
    // The child's own flag is on, but its inactive parent makes it inactive, so adding the
    // Recorder does not wake it. The wake stays owed until the parent is activated, and then runs
    // inside that call without a Step.
    Object& child = host.CreateObject("child", &parent);
    child.Add<Recorder>(journal, "c");
    host.Step(0.02);
    EXPECT_TRUE(journal.empty());

    parent.Activate(true);
    EXPECT_EQ(journal, (Journal{"c:wake", "c:enable"}));
}

TEST_F(ObjectTest, DisabledComponentWakesButNeverStartsUntilEnabled) {
    Object& o = host.CreateObject("a");
    auto& r = o.Add<Recorder>(journal, "a");
    // Wake and enable already ran inside Add, so this adds only a disable. Start has not run yet
    // and is held back while the component is disabled.
    r.Enable(false);
    host.Step(0.005);
    EXPECT_EQ(journal, (Journal{"a:wake", "a:enable", "a:disable"}));
    journal.clear();
    r.Enable(true);
    // The two steps of 0.005 add up to 0.01, too little for a fixed tick, so the list has none.
    // The owed start runs now, ahead of the first update.
    host.Step(0.005);
    EXPECT_EQ(journal, (Journal{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(ObjectTest, HandleReadsEmptyAfterDestroyAtEndOfFrame) {
    Object& o = host.CreateObject("a");
    auto& r = o.Add<Recorder>(journal, "a");
    Handle<Object> object = o.GetHandle();
    Handle<Recorder> component = r.GetHandle<Recorder>();
    // The child is never destroyed directly; its handle must read empty because destroying the
    // parent takes the child along.
    Object& child = host.CreateObject("child", &o);
    Handle<Object> childHandle = child.GetHandle();

    o.Destroy();
    EXPECT_TRUE(object) << "still there until the frame ends";
    host.Step(0.01);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ObjectTest, EditingModeDestroysAtOnce) {
    host.SetEditingMode(true);
    Object& o = host.CreateObject("a");
    o.Add<Recorder>(journal, "a");
    Handle<Object> handle = o.GetHandle();
    // No Step follows: in editing mode the object is gone when Destroy returns, so the handle is
    // already empty on the next line.
    o.Destroy();
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal.back(), "a:destroy");
}

TEST_F(ObjectTest, FindsWalkScenesInLoadOrderDepthFirstInSiblingOrder) {
    Scene& first = host.CreateScene("first");
    Scene& second = host.CreateScene("second");
    // The first scene holds r1 with children a and sibling, and a holds deep. Both deep and
    // sibling are named x. Depth first, the walk enters a and meets deep before it reaches
    // sibling, although deep lies one level lower.
    Object& r1 = host.CreateObjectIn(first, "r1");
    Object& deep = host.CreateObject("x", &host.CreateObject("a", &r1));
    Object& sibling = host.CreateObject("x", &r1);
    Object& other = host.CreateObjectIn(second, "x");
    (void)sibling;
    (void)other;
    deep.Add<Recorder>(journal, "deep");
    other.Add<Recorder>(journal, "other");

    EXPECT_EQ(host.FindByName("x"), &deep);
    EXPECT_EQ(host.Find<Recorder>(), deep.Get<Recorder>());
    EXPECT_EQ(host.FindAll<Recorder>().size(), 2u);

    // Finds skip inactive objects unless their flag is true, so x now resolves to sibling. The
    // Recorder search moves on to the second scene, since sibling carries none.
    deep.Activate(false);
    EXPECT_EQ(host.FindByName("x"), &sibling);
    EXPECT_EQ(host.FindByName("x", true), &deep);
    EXPECT_EQ(host.Find<Recorder>(), other.Get<Recorder>());
    EXPECT_EQ(host.Find<Recorder>(true), deep.Get<Recorder>());

    // Made last and in the last scene, this object would be the last x of the walk. Only its move
    // to the persistent scene can put it ahead of deep.
    Object& kept = host.CreateObjectIn(second, "x");
    host.KeepAcrossScenes(kept);
    EXPECT_EQ(host.FindByName("x", true), &kept) << "the persistent scene is visited first";
}

TEST_F(ObjectTest, TagFindsAndPathFinds) {
    Object& root = host.CreateObject("root");
    Object& b = host.CreateObject("b", &host.CreateObject("a", &root));
    b.SetTag("BlockText");
    EXPECT_EQ(host.FindByTag("BlockText"), &b);
    // The path starts below root, so root's own name is left out. A step that matches no child
    // gives null.
    EXPECT_EQ(root.FindDescendant("a/b"), &b);
    EXPECT_EQ(root.FindDescendant("a/missing"), nullptr);
}

TEST_F(ObjectTest, ReplacingSceneKeepsPersistentObjectsAndDestroysTheRest) {
    // The object is made before the result is returned, so a load of "missing" fails with
    // something already in the scene that has to be cleared away.
    host.SetSceneSource([&](const std::string& name, Scene& into) {
        host.CreateObjectIn(into, name + "-root").Add<Recorder>(journal, name);
        return name != "missing";
    });
    ASSERT_TRUE(host.LoadScene("menu"));
    Object& kept = host.CreateObject("player");
    kept.Add<Recorder>(journal, "player");
    host.KeepAcrossScenes(kept);
    // Gets the player's start over with, so the frame after the replacement shows only update and
    // late entries for it.
    host.Step(0.001);
    journal.clear();

    ASSERT_TRUE(host.LoadScene("episode"));
    EXPECT_EQ(host.ActiveSceneName(), "episode");
    // The old scene is disabled before the new one wakes, but its destroy hook waits: menu:destroy
    // ends the next frame's list, after the new scene has started and updated.
    EXPECT_EQ(journal, (Journal{"menu:disable", "episode:wake", "episode:enable"}));
    journal.clear();
    host.Step(0.001);
    EXPECT_EQ(journal, (Journal{"episode:start", "player:update", "episode:update", "player:late", "episode:late",
                                "menu:destroy"}));
    EXPECT_EQ(host.FindScene("menu"), nullptr);
    EXPECT_NE(host.FindByName("player"), nullptr);

    EXPECT_FALSE(host.LoadScene("missing", LoadMode::Add));
    EXPECT_EQ(host.FindScene("missing"), nullptr);
    EXPECT_EQ(host.ActiveSceneName(), "episode");
}

TEST_F(ObjectTest, AReplaceThatDoesNotBuildLeavesTheOpenScenesAsTheyWere) {
    // "broken" makes an object, then fails, as a document that fails half way does.
    host.SetSceneSource([&](const std::string& name, Scene& into) {
        host.CreateObjectIn(into, name + "-root").Add<Recorder>(journal, name);
        return name == "menu";
    });
    std::vector<std::string> replaced;
    // Writes to the journal as well as to its own list, so the event's place among the hooks can
    // be compared.
    auto token = host.ScenesReplaced.Subscribe([&](const std::string& name) {
        replaced.push_back(name);
        journal.push_back("replaced:" + name);
    });
    ASSERT_TRUE(host.LoadScene("menu"));
    EXPECT_EQ(journal, (Journal{"replaced:menu", "menu:wake", "menu:enable"})) << "the event comes before the wake";
    host.Step(0.001);
    journal.clear();

    for (const char* name : {"missing", "broken"}) {
        EXPECT_FALSE(host.LoadScene(name));
        EXPECT_EQ(host.ActiveSceneName(), "menu") << name;
        ASSERT_NE(host.FindScene("menu"), nullptr) << name;
        EXPECT_NE(host.FindByName("menu-root"), nullptr) << name;
    }
    // The menu had already started, so an untouched menu gives just update and late. A disable or
    // a second wake here would mean the failed load had disturbed it.
    host.Step(0.001);
    EXPECT_EQ(journal, (Journal{"menu:update", "menu:late"})) << "the menu went on; nothing of the others woke";
    EXPECT_EQ(host.FindByName("broken-root", true), nullptr);
    EXPECT_EQ(replaced, std::vector<std::string>{"menu"});
    // The handler refers to locals of this test while the host belongs to the fixture and outlives
    // them, so it is removed before they go.
    host.ScenesReplaced.Unsubscribe(token);
}

TEST_F(ObjectTest, ReparentingUpdatesActivity) {
    Object& hidden = host.CreateObject("hidden");
    hidden.Activate(false);
    Object& o = host.CreateObject("o");
    o.Add<Recorder>(journal, "o");
    journal.clear();
    // The object's own flag stays on; only the inactive parent turns it off. That is why moving it
    // back to the top makes it active again without a call to Activate.
    o.SetParent(&hidden);
    EXPECT_EQ(journal, (Journal{"o:disable"}));
    EXPECT_FALSE(o.IsActive());
    o.SetParent(nullptr);
    EXPECT_TRUE(o.IsActive());
    hidden.SetParent(&o);
    EXPECT_EQ(o.ChildCount(), 1u);
    o.SetParent(&hidden); // would make a cycle: refused
    EXPECT_EQ(o.Parent(), nullptr);
}
