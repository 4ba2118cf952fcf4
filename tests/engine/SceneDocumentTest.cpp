/*
 * Checks how a scene document, a JSON tree of objects, components and templates, is turned into
 * live objects and written back. The fixture registers a test component, a fallback for unknown
 * types and one sprite, then each test loads, writes or breaks a document through the same
 * SceneDocument. Hooks report into a shared journal, so a test can tell when they ran and which
 * references were set by then. Rejected documents must throw a DocumentError naming file and
 * object path, leave the scene empty and leave the journal untouched. The later fixture adds
 * template files on disk, found through the asset store by key.
 */
#include "engine/SceneDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Host.h"
#include "engine/Sprite.h"
#include "engine/TemplateInstance.h"
#include "engine/Templates.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A component with one field of each kind; its wake hook notes whether its references were set.
class Panel : public Component {
public:
    std::string title;
    // These initial values matter to writing as well as reading. A's panel in the template scene
    // sets just its target and is written back with just its target, so a field still at its
    // starting value must stay out of the written document.
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::shared_ptr<Sprite> icon;
    std::vector<std::shared_ptr<Sprite>> icons;
    Handle<Object> target;
    Handle<Panel> peer;
    std::vector<Handle<Object>> items;

    // The registry makes panels itself, with no chance to pass a journal in, so the pointer is
    // static and shared by every Panel. While it is null the hooks record nothing.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void OnWake() override {
        // The references are read inside the hook, so the entry shows what was resolved at that
        // moment and not what the object ends up with. An unset one prints as a dash: Canvas, with
        // a peer but no target, gives "Canvas:wake target=- peer=Text".
        if (journal)
            journal->push_back(GetObject().Name() + ":wake target=" + (target ? target->Name() : "-") +
                               " peer=" + (peer ? peer->GetObject().Name() : "-"));
    }
    void OnEnabled() override {
        if (journal) journal->push_back(GetObject().Name() + ":enable");
    }
};

// Keeps an unknown type's entry as it was read.
class StandIn : public Component, public DocumentStandIn {
public:
    // The fallback fills in the type and the fields but leaves base alone, so it has to match the
    // base name the fallback is registered under. An entry could not be written back unchanged if
    // the two differed.
    std::string type, base = "Widget";
    Json fields;
    const std::string& StandInType() const override { return type; }
    const std::string& StandInBase() const override { return base; }
    const Json& StandInFields() const override { return fields; }
};

// Shows a panel's title; the panel it names must have one.
class Gauge : public Component {
public:
    Handle<Panel> source;
};

class SceneDocumentTest : public EngineTest {
protected:
    SceneDocumentTest() {
        registry.Register<Panel>("Panel")
            .Field("title", &Panel::title)
            .Field("count", &Panel::count)
            .Field("speed", &Panel::speed)
            .Field("flag", &Panel::flag)
            .Asset("icon", &Panel::icon)
            .Assets("icons", &Panel::icons)
            .Ref("target", &Panel::target)
            .Ref("peer", &Panel::peer)
            .Refs("items", &Panel::items);
        registry.SetFallback("Widget", [](Object& o, const std::string& type, const Json& fields) -> Component& {
            auto& s = o.Add<StandIn>();
            s.type = type;
            s.fields = fields;
            return s;
        });
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "icon";
        // Stored straight under its key, so "sprites/icon" is found without any file or locator.
        // Tests compare pointers with this instance to show that loading shares it and makes no
        // copy.
        assets.Put("sprites/icon", sprite);
        Panel::journal = &journal;
    }
    // The journal is a member here, while the host belongs to the base fixture and is destroyed
    // after it. Clearing the pointer first keeps a late hook from writing into a vector that is
    // gone.
    ~SceneDocumentTest() override { Panel::journal = nullptr; }

    Json Fixture(const std::string& name) {
        return SceneDocument::ReadFile(std::string(STORIES_FIXTURES) + "/documents/" + name);
    }

    // Declared before documents because members are built in this order and documents is
    // constructed from both. Tests go on registering types after that, and documents sees them, so
    // it works on this registry and not on a copy.
    ComponentRegistry registry;
    AssetStore assets;
    SceneDocument documents{registry, assets};
    std::vector<std::string> journal;
};

TEST_F(SceneDocumentTest, CanonicalDocumentWritesBackUnchanged) {
    const Json original = Fixture("canonical.json");
    Scene& scene = host.CreateScene("episode");
    documents.Load(original, scene, "canonical.json");
    EXPECT_EQ(documents.Write(scene), original);
}

TEST_F(SceneDocumentTest, FieldChecksRunOnceTheWholeDocumentIsReadAndRefuseItNamingTheField) {
    // The check gets the finished component, and the text it throws becomes the tail of the
    // DocumentError, behind the file, the object path and "Gauge.source". An unset source fails
    // the same way as an untitled panel.
    registry.Register<Gauge>("Gauge").Ref("source", &Gauge::source).Check("source", [](const Gauge& g) {
        if (!g.source || g.source->title.empty()) throw std::runtime_error("names no titled panel");
    });
    // The panel comes after the gauge, so its title is set only once the rest is read.
    const auto document = [](const char* title) {
        // The title is pasted into the JSON text without escaping, so it has to be plain
        // characters. "Speed" gives a valid document, and an empty title gives one that parses and
        // builds but fails the check.
        return std::string(R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "fields": {"source": 2}}]},
                                           {"name": "B", "components": [{"type": "Panel", "id": 2, "fields": {"title": ")") +
               title + R"("}}]}]})";
    };
    TempFolder folder;
    const auto file = folder.Path() / "gauge.json";
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "tree");
        const auto load = [&](const std::string& text) {
            // The stream is a temporary, destroyed at the end of this statement, so the text is
            // flushed and the file closed before LoadFile opens it. A named stream still open here
            // could leave the reader with a partial file.
            std::ofstream(file, std::ios::trunc) << text;
            Scene& scene = host.CreateScene("episode");
            // The tree is loaded under the file's own path as its name, so one expected message
            // fits both ways of loading.
            return fromFile ? documents.LoadFile(file, scene) : documents.Load(Json::parse(text), scene, file.string());
        };
        EXPECT_EQ(load(document("Speed")).size(), 2u);
        // The good load has just run the panel's hooks. Without clearing, the check below that the
        // journal is empty would fail for a reason unrelated to the refused document.
        journal.clear();
        try {
            load(document(""));
            ADD_FAILURE() << "loaded";
        } catch (const DocumentError& e) {
            EXPECT_EQ(e.ObjectPath(), "A");
            EXPECT_EQ(std::string(e.what()), file.string() + ": object 'A': Gauge.source: names no titled panel");
        }
        EXPECT_TRUE(journal.empty()) << "no hook ran for a refused document";
    }
}

TEST_F(SceneDocumentTest, LoadedObjectsCarryFieldsReferencesAndAssets) {
    Scene& scene = host.CreateScene("episode");
    auto roots = documents.Load(Fixture("canonical.json"), scene);
    ASSERT_EQ(roots.size(), 2u);
    Object& canvas = *roots[0];
    EXPECT_EQ(canvas.Tag(), "BlockText");
    auto* panel = canvas.Get<Panel>();
    EXPECT_EQ(panel->title, "Menu");
    EXPECT_EQ(panel->count, 3);
    EXPECT_EQ(panel->icon, assets.Find<Sprite>("sprites/icon")) << "one live instance per asset key";
    EXPECT_EQ(panel->peer.Get(), canvas.FindChild("Text")->Get<Panel>());
    ASSERT_EQ(panel->items.size(), 2u);
    EXPECT_EQ(panel->items[1].Get(), canvas.FindChild("Text"));

    Object* dialog = canvas.FindChild("Dialog");
    EXPECT_FALSE(dialog->IsActiveSelf());
    EXPECT_FALSE(dialog->Get<Panel>()->IsEnabled());
    // An inactive object runs no hooks, yet its references are set like any other's, here one
    // pointing up to its own root.
    EXPECT_EQ(dialog->Get<Panel>()->target.Get(), &canvas);
    EXPECT_EQ(dialog->Get<StandIn>()->type, "Thing") << "unknown type of a base with a fallback";
}

TEST_F(SceneDocumentTest, HooksFireAfterTheWholeDocumentIsBuiltParentsFirst) {
    Scene& scene = host.CreateScene("episode");
    // The journal is compared whole, so it fixes the order as well as the content: an object wakes
    // and is enabled before the next object down wakes. It is not one pass of wakes followed by
    // one of enables.
    documents.Load(Fixture("canonical.json"), scene);
    // Dialog is inactive, so it neither wakes nor enables; Canvas sees its peer although Text comes later.
    EXPECT_EQ(journal, (std::vector<std::string>{"Canvas:wake target=- peer=Text", "Canvas:enable",
                                                 "Text:wake target=- peer=-", "Text:enable"}));
}

TEST_F(SceneDocumentTest, TemplateBuildsUnderItsParent) {
    Object& parent = host.CreateObject("Root");
    // The panel's target names id 1 before that id has been read, since "id" stands after
    // "components". The reference therefore has to wait until the entry is complete, and it must
    // be set before the wake hook, which already prints "target=Say".
    const Json doc =
        Json::parse(R"({"objects": [{"name": "Say", "components": [{"type": "Panel", "fields": {"target": 1}}],
                                     "id": 1}]})");
    Object& made = documents.Instantiate(doc, &parent);
    EXPECT_EQ(made.Parent(), &parent);
    EXPECT_EQ(made.Get<Panel>()->target.Get(), &made);
    EXPECT_EQ(journal, (std::vector<std::string>{"Say:wake target=Say peer=-", "Say:enable"}));
}

TEST_F(SceneDocumentTest, BadDocumentsAreClearErrorsThatLeaveNothingBehind) {
    struct Case {
        const char* document;
        const char* object; // path named in the error
        const char* says;
    };
    // The expected path is empty when the fault lies outside any object. Otherwise it runs from
    // the root, as in "A/B". An entry that is not an object at all has no name, so its parent is
    // blamed: a list among A's children gives "A". A template entry without a name goes by the
    // last part of its key, "X" for "Prefabs/X".
    const Case cases[] = {
        {R"([])", "", "JSON object"},
        {R"({"objects": {}})", "", "\"objects\" list"},
        {R"({"objects": [], "extra": 1})", "", "unknown member \"extra\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})", "A/B",
         "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope", "base": "Command"}]}]})", "A",
         "unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})", "A", "\"type\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"colour": 1}}]}]})", "A",
         "Panel has no field \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"count": "three"}}]}]})", "A",
         "Panel.count"},
        // An integer is a whole number in its range, not cut (2.7) or overflowed (1e300, 2^31).
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"count": 2.7}}]}]})", "A",
         "Panel.count: expected an integer, got 2.7"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"count": 1e300}}]}]})", "A",
         "Panel.count: expected an integer, got 1e+300"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"count": 2147483648}}]}]})", "A",
         "Panel.count: integer out of range: 2147483648"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"target": 9}}]}]})", "A",
         "no object has local id 9"},
        {R"({"objects": [{"name": "A", "id": 1, "children": [{"name": "B", "id": 1}]}]})", "A/B", "used twice"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"icon": "sprites/none"}}]}]})", "A",
         "sprites/none"},
        {R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "components": [{"type": "Panel", "fields": {"peer": 1}}]}]})",
         "B", "not a component of the wanted type"},
        {R"({"objects": [{"name": "A", "activ": false}]})", "A", "unknown member \"activ\""},
        // Shapes a file read as it is parsed meets part-way: the same errors as the whole tree's.
        {R"(5)", "", "JSON object"},
        {R"({"objects": 3})", "", "\"objects\" list"},
        {R"({"objects": [3]})", "", "an object entry must be a JSON object"},
        {R"({"objects": [{"name": "A", "components": [3]}]})", "A", "a component entry must be a JSON object"},
        {R"({"objects": [{"name": "A", "components": {}}]})", "A", "\"components\" must be a list"},
        {R"({"objects": [{"name": "A", "children": [[]]}]})", "A", "an object entry must be a JSON object"},
        {R"({"objects": [{"template": "Prefabs/X", "components": []}]})", "X", "a template entry takes only"},
        {R"({"objects": [{"name": "A", "components": [], "tag": 5}]})", "A", "\"tag\" must be a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"peer": 2}}]},
                         {"name": "B", "components": [{"type": "Panel", "id": 3}]}]})",
         "A", "no component or object has local id 2"},
    };
    TempFolder folder;
    const auto file = folder.Path() / "bad.json";
    // All the cases share this one scene, so objects left over from a rejected document would show
    // up in the check after it.
    Scene& scene = host.CreateScene("episode");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // Written once for both passes. The temporary stream closes here, ahead of the read, and
        // opening it again replaces the text of the previous case.
        std::ofstream(file) << c.document;
        // The same document as a tree and as a file read as it is parsed, as the game reads scenes.
        for (const bool fromFile : {false, true}) {
            try {
                if (fromFile) documents.LoadFile(file, scene);
                else documents.Load(Json::parse(c.document), scene, "bad.json");
                ADD_FAILURE() << "loaded";
            } catch (const DocumentError& e) {
                // The error carries whatever name the load was given: the full path for a file,
                // the caller's label for a tree. The object path and the message must be the same
                // either way.
                EXPECT_EQ(e.File(), fromFile ? file.string() : "bad.json");
                EXPECT_EQ(e.ObjectPath(), c.object);
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
            EXPECT_TRUE(scene.Roots().empty()) << "nothing half-built stays";
        }
    }
    // Malformed after some objects were built: those go too.
    std::ofstream(file) << R"({"objects": [{"name": "A", "components": [{"type": "Panel"}]}, {"name": )";
    try {
        documents.LoadFile(file, scene);
        ADD_FAILURE() << "loaded";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ": malformed JSON"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(scene.Roots().empty());
    // The journal is not cleared anywhere in this test, so this one check covers every case above,
    // read both ways.
    EXPECT_TRUE(journal.empty()) << "no hook ran for a rejected document";

    // What the parser refuses: a number past the double range, and objects nested past the bound
    // (a few hundred KB of text would otherwise exhaust the stack of every walk of the scene).
    std::string deep;
    // Each round opens an object and a list, so 20000 rounds nest 40000 levels inside the two of
    // the outer document, far past the bound of 512. The second loop closes them in reverse order,
    // which keeps the text well formed: depth is the one thing wrong with it.
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    const std::pair<std::string, std::string> refused[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"speed": 1e400}}]}]})",
         ": malformed JSON: number overflow parsing '1e400'"},
        {R"({"objects": [)" + deep + "]}", ": nested deeper than 512 levels"},
    };
    for (const auto& [text, says] : refused) {
        std::ofstream(file, std::ios::trunc) << text;
        // ReadFile builds a tree and needs no scene, while LoadFile builds objects as it parses.
        // The limits must hold on both paths with exactly the same message, hence the comparison
        // of the whole text and not a search within it.
        for (const bool whole : {false, true}) {
            try {
                if (whole) SceneDocument::ReadFile(file);
                else documents.LoadFile(file, scene);
                ADD_FAILURE() << "read";
            } catch (const DocumentError& e) {
                EXPECT_EQ(std::string(e.what()), file.string() + says);
            }
        }
        EXPECT_TRUE(scene.Roots().empty());
    }
}

TEST_F(SceneDocumentTest, AFileReadAsItIsParsedBuildsWhatItsTreeBuilds) {
    TempFolder folder;
    const auto file = folder.Path() / "scene.json";
    // "peer": 1 gives an object's id where a Panel is wanted. That is allowed because object 1
    // holds one. Among the bad documents the same reference is refused, since the object with id 1
    // there has no components.
    const std::string documentsToRead[] = {
        std::string(STORIES_FIXTURES) + "/documents/canonical.json",
        // References to what comes later: a component (Text's, below), an object whose component is
        // further down its own list, and members after an entry's lists.
        R"({"objects": [
            {"components": [{"type": "Panel", "fields": {"peer": 4, "target": 1, "items": [1, 5]}},
                            {"type": "Panel", "id": 2, "fields": {"peer": 1, "title": "second"}}],
             "children": [{"name": "Text", "components": [{"type": "Panel", "id": 4}]}],
             "name": "Canvas", "id": 1, "tag": "BlockText"},
            {"name": "Late", "id": 5, "children": [{"name": "Hidden", "active": false}], "active": false}]})",
    };
    for (const auto& source : documentsToRead) {
        // An entry that starts with a brace is the document itself; anything else is taken as a
        // path. A document added here must therefore not begin with white space.
        const bool isFile = source.front() != '{';
        SCOPED_TRACE(source);
        const Json tree = isFile ? SceneDocument::ReadFile(source) : Json::parse(source);
        std::ofstream(file) << tree.dump(1);

        Scene& fromTree = host.CreateScene("tree");
        documents.Load(tree, fromTree);
        // A copy is needed because the journal is cleared and filled again by the second load.
        // That way each load's hooks are compared on their own.
        const auto hooksOfTree = journal;
        journal.clear();
        Scene& fromFile = host.CreateScene("file");
        documents.LoadFile(file, fromFile);
        EXPECT_EQ(journal, hooksOfTree) << "the same hooks, after the whole document is built";
        // Otherwise the next round's copy would begin with this round's hooks and could not match
        // what the file load records.
        journal.clear();

        const Json written = documents.Write(fromFile);
        EXPECT_EQ(written, documents.Write(fromTree));
        // The inline document picks its own ids, including 2, which nothing refers to, so it need
        // not come back as it was written. For it, agreement between the two scenes is the test.
        if (isFile) EXPECT_EQ(written, tree) << "a canonical document writes back unchanged";
        host.UnloadScene("tree");
        host.UnloadScene("file");
        host.Step(0.02);
    }
}

TEST_F(SceneDocumentTest, MalformedJsonNamesTheFile) {
    try {
        Fixture("malformed.json");
        FAIL();
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("malformed.json"), std::string::npos);
    }
}

TEST_F(SceneDocumentTest, WritingRejectsUnregisteredComponentsAndOutsideReferences) {
    Object& a = host.CreateObject("A");
    a.Add<Recorder>(journal, "a");
    // Recorder is never registered here, so the writer has no type name or field table for it and
    // must throw instead of dropping the component.
    EXPECT_THROW(documents.Write({&a}), DocumentError);

    Object& b = host.CreateObject("B");
    Object& outside = host.CreateObject("Outside");
    // The target is a live object, but not under B, the one root passed to Write. It would get no
    // id in that document, so the reference is an error of B, which holds it.
    b.Add<Panel>().target = outside.GetHandle();
    try {
        documents.Write({&b}, "out.json");
        FAIL();
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.ObjectPath(), "B");
        EXPECT_NE(std::string(e.what()).find("outside the document"), std::string::npos);
    }
}

TEST_F(SceneDocumentTest, WrittenSceneLoadsBackToTheSameDocument) {
    // Built in code with arbitrary structure: write, load into another scene, write again.
    Object& root = host.CreateObject("Root");
    Object& child = host.CreateObject("Child", &root);
    auto& p = root.Add<Panel>();
    // Between them these references point down to a child's component, to the child and back to
    // the root itself. Ids come from the writer, not from the objects, so the copy must be
    // numbered just like the first to give an equal document.
    p.peer = child.Add<Panel>().GetHandle<Panel>();
    p.items = {child.GetHandle(), root.GetHandle()};
    p.icon = assets.Load<Sprite>("sprites/icon");
    const Json first = documents.Write({&root});
    Scene& copy = host.CreateScene("copy");
    documents.Load(first, copy);
    EXPECT_EQ(documents.Write(copy), first);
}

// A value type of its own, written as "from-to" wherever a component holds one.
struct Span {
    int from = 0, to = 0;
};

// Fields of its base and a value type the engine knows nothing of.
class Meter : public Panel {
public:
    Span span;
    std::vector<Span> marks;
};

} // namespace

// A specialization has to stand in a namespace that encloses engine's template, which an unnamed
// one does not, so that namespace is closed above and opened again below. It must also come before
// the registration of Meter, the first use of these fields.
template <>
struct engine::FieldValue<Span> {
    static void Read(Span& span, const Json& v, ReadContext&) {
        const std::string text = v.get<std::string>();
        // For "3-7" the dash is at index 1, so from is read out of "3" and to out of "7". "37" has
        // no dash and throws, and the loader puts the component and field name in front of that
        // text.
        const auto dash = text.find('-');
        if (dash == std::string::npos) throw std::runtime_error("a span is written from-to");
        span = {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
    }
    static Json Write(const Span& span, WriteContext&) {
        return std::to_string(span.from) + "-" + std::to_string(span.to);
    }
};
template <>
struct engine::FieldValue<std::vector<Span>> {
    static void Read(std::vector<Span>& list, const Json& v, ReadContext& ctx) {
        // Reading replaces the list, so marks already in the component do not mix with the
        // document's. Every element is then read in place by the Span reader, so a bad span in a
        // list fails with the same message as a single one.
        list.clear();
        for (const auto& e : v) FieldValue<Span>::Read(list.emplace_back(), e, ctx);
    }
    static Json Write(const std::vector<Span>& list, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& span : list) out.push_back(FieldValue<Span>::Write(span, ctx));
        return out;
    }
};

namespace {

TEST_F(SceneDocumentTest, FieldsOfABaseAndOfOwnValueTypesGoThroughTheOneFieldTable) {
    // Field takes members of the base as well as Meter's own, and here it also takes a handle,
    // which Panel registers through Ref. Just these four are known for "Meter"; Panel's other
    // fields are not inherited from its registration.
    registry.Register<Meter>("Meter")
        .Field("title", &Panel::title)
        .Field("peer", &Panel::peer)
        .Field("span", &Meter::span)
        .Field("marks", &Meter::marks);
    const Json document = Json::parse(R"({"objects": [{"name": "A", "id": 1, "components": [
        {"type": "Meter", "id": 2, "fields": {"title": "gauge", "peer": 2, "span": "3-7", "marks": ["0-1", "5-9"]}}]}]})");
    Scene& scene = host.CreateScene("episode");
    auto roots = documents.Load(document, scene, "meter.json");
    auto* meter = roots.at(0)->Get<Meter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->title, "gauge");
    EXPECT_EQ(meter->peer.Get(), meter);
    EXPECT_EQ(meter->span.from, 3);
    EXPECT_EQ(meter->span.to, 7);
    ASSERT_EQ(meter->marks.size(), 2u);
    EXPECT_EQ(meter->marks[1].to, 9);
    // The writer numbers components along with objects: A is 1 and its Meter 2, so the peer comes
    // out as 2 again and the fields can be compared as they are.
    EXPECT_EQ(documents.Write(scene)["objects"][0]["components"][0]["fields"],
              document["objects"][0]["components"][0]["fields"]);

    try {
        documents.Load(
            Json::parse(R"({"objects": [{"name": "B", "components": [{"type": "Meter", "fields": {"span": "37"}}]}]})"),
            host.CreateScene("bad"), "bad.json");
        ADD_FAILURE() << "loaded";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Meter.span"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("from-to"), std::string::npos) << e.what();
    }
}

} // namespace

namespace {

// Documents that name templates by key; the templates are files the test writes.
class SceneDocumentTemplateTest : public SceneDocumentTest {
protected:
    SceneDocumentTemplateTest() {
        // Turns a key into a path in the test's folder, "Prefabs/Card" into Prefabs/Card.json. The
        // disk is looked at on every call, so a test may add templates after the fixture is built.
        // No value means the key is not there, which the loader reports as a missing template.
        assets.SetLocator([this](const std::string& key) -> std::optional<std::filesystem::path> {
            const auto file = folder.Path() / (key + ".json");
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        // A card whose own ids clash with the including document's, holding a badge by key.
        Put("Prefabs/Card", R"({"objects": [{"name": "Card", "components": [{"type": "Panel", "fields": {"peer": 2}}],
            "children": [{"name": "Face", "components": [{"type": "Panel", "id": 2, "fields": {"title": "face"}}]},
                         {"template": "Prefabs/Badge"}]}]})");
        Put("Prefabs/Badge", R"({"objects": [{"name": "Badge", "components": [{"type": "Panel"}]}]})");
    }
    void Put(const std::string& key, const std::string& text) {
        const auto file = folder.Path() / (key + ".json");
        // Keys contain a slash, and opening a stream does not create folders, so "Prefabs" has to
        // exist before the file is written.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string File(const std::string& key) const { return (folder.Path() / (key + ".json")).string(); }

    TempFolder folder;
    // Canonical: A refers to the first card's root (the third object of the walk; an instance counts
    // as one); the second card is a nameless, inactive child.
    const Json scene = Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Panel", "fields": {"target": 3}}]},
        {"id": 3, "template": "Prefabs/Card", "name": "Card1"},
        {"name": "B", "children": [{"template": "Prefabs/Card", "active": false}]}]})");
};

TEST_F(SceneDocumentTemplateTest, EntriesBuildTheirTemplatesInPlaceWithTheirOwnIdsBeforeAnyHook) {
    Scene& episode = host.CreateScene("episode");
    auto roots = documents.Load(scene, episode, "scene.json");
    ASSERT_EQ(roots.size(), 3u);
    Object& card = *roots[1];
    EXPECT_EQ(card.Name(), "Card1");
    EXPECT_EQ(roots[0]->Get<Panel>()->target.Get(), &card);
    EXPECT_EQ(card.Get<Panel>()->peer.Get(), card.FindChild("Face")->Get<Panel>())
        << "the template's id 2, not the scene's";
    ASSERT_NE(card.FindChild("Badge"), nullptr) << "a template inside a template";

    Object* second = roots[2]->FindChild("Card");
    ASSERT_NE(second, nullptr) << "a nameless entry keeps the template's name";
    EXPECT_FALSE(second->IsActiveSelf());
    // This component marks an object as the root of an instance and keeps the key it was built
    // from, which is what an entry needs to be written back.
    ASSERT_NE(second->Get<TemplateInstance>(), nullptr);
    EXPECT_EQ(second->Get<TemplateInstance>()->key, "Prefabs/Card");

    // Every reference was set before the first hook; the inactive card neither woke nor enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "A:wake target=Card1 peer=-", "A:enable", "Card1:wake target=- peer=Face", "Card1:enable",
                           "Face:wake target=- peer=-", "Face:enable", "Badge:wake target=- peer=-", "Badge:enable"}));
}

TEST_F(SceneDocumentTemplateTest, InstancesAreWrittenBackAsTheirEntries) {
    Scene& episode = host.CreateScene("episode");
    auto roots = documents.Load(scene, episode, "scene.json");
    // What happens inside an instance at run time stays out of the document.
    roots[1]->FindChild("Face")->Get<Panel>()->title = "changed";
    roots[1]->FindChild("Face")->SetName("Renamed");
    // Face's new name and title do not appear because an instance is written as its entry, not as
    // its contents. Card1 keeps its id 3 since A still refers to it: A counts 1, its panel 2, the
    // card 3.
    EXPECT_EQ(documents.Write(episode), scene);

    // Overrides follow the instance: back to the template's name and flag, they are left out.
    roots[1]->SetName("Card");
    // The entry made this card inactive, so switching it on brings it back to what the template
    // says. With nothing left to override, the key alone remains.
    roots[2]->FindChild("Card")->Activate(true);
    const Json written = documents.Write(episode);
    EXPECT_EQ(written["objects"][1], Json::parse(R"({"id": 3, "template": "Prefabs/Card"})"));
    EXPECT_EQ(written["objects"][2]["children"][0], Json::parse(R"({"template": "Prefabs/Card"})"));

    // Nothing inside an instance has an id in the document, so a reference into one cannot be written.
    roots[0]->Get<Panel>()->target = roots[1]->FindChild("Renamed")->GetHandle();
    try {
        documents.Write(episode);
        FAIL() << "written";
    } catch (const DocumentError& e) {
        // The path is that of the object holding the reference, while the message names the
        // instance it points into. That is 'Card', as the override Card1 was taken back above.
        EXPECT_EQ(e.ObjectPath(), "A");
        EXPECT_NE(std::string(e.what()).find("inside the template instance 'Card'"), std::string::npos) << e.what();
    }
}

TEST_F(SceneDocumentTemplateTest, BadTemplatesAreErrorsOfTheIncludingDocumentThatLeaveNothingBehind) {
    Put("Prefabs/Loop", R"({"objects": [{"name": "Loop", "children": [{"template": "Prefabs/Loop"}]}]})");
    Put("Prefabs/Ping", R"({"objects": [{"name": "Ping", "children": [{"template": "Prefabs/Pong"}]}]})");
    Put("Prefabs/Pong", R"({"objects": [{"template": "Prefabs/Ping"}]})");
    Put("Prefabs/BadField", R"({"objects": [{"name": "Root", "children": [{"name": "Inner",
        "components": [{"type": "Panel", "fields": {"colour": 1}}]}]}]})");
    Put("Prefabs/Two", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
    Put("Prefabs/Broken", R"({"objects": [)");
    Put("Prefabs/Overflow",
        R"({"objects": [{"name": "O", "components": [{"type": "Panel", "fields": {"speed": 1e400}}]}]})");

    struct Case {
        const char* entry;  // the second root's child
        const char* object; // path named in the error
        std::vector<std::string> says;
    };
    // The including document is always the one at fault, so the path ends in the entry's own name,
    // or in the last part of its key when it has none. What went wrong inside the template follows
    // in the message with the template's own file and path, as with 'Root/Inner'. A loop is
    // spelled out key by key, from the first inclusion to the repeated one.
    const Case cases[] = {
        {R"({"template": "Prefabs/Missing"})", "P/Missing", {"no content package has template \"Prefabs/Missing\""}},
        {R"({"template": "Prefabs/Loop", "name": "L"})",
         "P/L",
         {"template \"Prefabs/Loop\" includes itself (Prefabs/Loop -> Prefabs/Loop)"}},
        {R"({"template": "Prefabs/Ping"})", "P/Ping", {"(Prefabs/Ping -> Prefabs/Pong -> Prefabs/Ping)"}},
        {R"({"template": "Prefabs/BadField"})",
         "P/BadField",
         {"template \"Prefabs/BadField\"", File("Prefabs/BadField") + ": object 'Root/Inner'",
          "Panel has no field \"colour\""}},
        {R"({"template": "Prefabs/Two"})", "P/Two", {"exactly one root"}},
        {R"({"template": "Prefabs/Broken"})", "P/Broken", {File("Prefabs/Broken") + ": malformed JSON"}},
        {R"({"template": "Prefabs/Overflow"})", "P/Overflow", {File("Prefabs/Overflow") + ": malformed JSON: number"}},
        {R"({"template": "Prefabs/Badge", "components": []})",
         "P/Badge",
         {"a template entry takes only", "\"components\""}},
        {R"({"template": ""})", "P/", {"\"template\" must be a template key"}},
        {R"({"template": "Prefabs/Badge", "id": 1})", "P/Badge", {"local id 1 is used twice"}},
    };
    Scene& episode = host.CreateScene("episode");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Good comes first and is valid, so there is something to undo when the entry under P
        // fails. It also takes id 1, which is what makes the last case a duplicate.
        const Json document =
            Json::parse(std::string(R"({"objects": [{"name": "Good", "id": 1, "components": [{"type": "Panel"}]},
            {"name": "P", "children": [)") +
                        c.entry + "]}]}");
        try {
            documents.Load(document, episode, "scene.json");
            ADD_FAILURE() << "loaded";
        } catch (const DocumentError& e) {
            EXPECT_EQ(e.File(), "scene.json");
            EXPECT_EQ(e.ObjectPath(), c.object);
            for (const auto& part : c.says) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_TRUE(episode.Roots().empty()) << "nothing half-built stays";
    }
    EXPECT_TRUE(journal.empty()) << "no hook ran for a rejected document";

    // Instantiated by its key, a template that includes itself is caught at its first entry.
    Object& parent = host.CreateObject("Canvas");
    try {
        // There is no including document here, so the key passed in must itself count as the start
        // of the chain. If it did not, the loop would be noticed one level deeper and the text in
        // brackets would differ.
        Templates::Instantiate("Prefabs/Loop", &parent, registry, assets);
        FAIL() << "instantiated";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("(Prefabs/Loop -> Prefabs/Loop)"), std::string::npos) << e.what();
    }
    // The parent existed before the call and survives it, so the failed build must be taken off it
    // again.
    EXPECT_EQ(parent.ChildCount(), 0u);
}

} // namespace
