#include "engine/SceneDocument.h"

#include "common/Json.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/TemplateInstance.h"

namespace engine {
namespace {

const std::set<std::string> kObjectMembers{"id", "name", "tag", "active", "components", "children"};
const std::set<std::string> kTemplateMembers{"template", "id", "name", "active"};
constexpr std::string_view kComponentMembers[] = {"type", "id", "base", "enabled", "fields"};

template <std::size_t N>
bool IsOneOf(std::string_view member, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), member) != std::end(names);
}

bool IsTemplateEntry(const Json& entry) { return entry.is_object() && entry.contains("template"); }

// A template document holds exactly one root; checked before anything of it is built.
void CheckTemplateDocument(const Json& document, const std::string& file) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
        document["objects"].size() != 1)
        throw DocumentError(file, "", file + ": a template holds exactly one root object");
}

// The list member of an entry, by reference: pending fields point into the document itself.
const Json& ListOf(const Json& entry, const char* member) {
    static const Json empty = Json::array();
    return entry.contains(member) ? entry[member] : empty;
}

std::string Describe(const std::string& file, const std::string& object, const std::string& message) {
    std::string text = file;
    if (!object.empty()) text += ": object '" + object + "'";
    return text + ": " + message;
}

// Removes objects that were never active, at once: none of their components woke, so no hook runs,
// and no half-built object stays findable until the end of the frame.
void Discard(std::vector<Object*>& made) {
    if (made.empty()) return;
    Host& host = Host::Current();
    const bool editing = host.EditingMode();
    host.SetEditingMode(true);
    for (auto* o : made) o->Destroy();
    host.SetEditingMode(editing);
    made.clear();
}

using MakeObject = std::function<Object&(const std::string&)>;

struct Built {
    Object* root = nullptr;
    bool active = true; // the flag it is to have once the document is built
};

class Reader final : public ReadContext {
public:
    // `chain` holds the keys of the templates being built around this document, outermost first.
    Reader(ComponentRegistry& registry, AssetStore& assets, std::string file, std::vector<std::string> chain = {})
        : registry_(registry), assets_(assets), file_(std::move(file)), chain_(std::move(chain)) {}

    // Builds the roots inactive, sets every field, then activates them. Throws DocumentError.
    std::vector<Object*> Build(const Json& document, const MakeObject& makeRoot) {
        return Activate(BuildInactive(document, makeRoot));
    }

    // The same from the document's text, built while it is read and parsed: each component is made and its
    // fields set as soon as its entry is read, and the entry is dropped then, unless a field waits
    // for an id further on; so the document's whole tree never exists at once. Malformed JSON is a
    // DocumentError naming the file.
    std::vector<Object*> BuildFromStream(std::istream& text, const MakeObject& makeRoot) {
        Streamer streamer(*this, makeRoot);
        try {
            (void)Json::parse(text, [this, &streamer](int depth, Json::parse_event_t event, Json& parsed) {
                // Refused as the level opens, before anything below it is made.
                if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                    depth >= static_cast<int>(common::kMaxJsonDepth))
                    throw DocumentError(
                        file_, "", file_ + ": nested deeper than " + std::to_string(common::kMaxJsonDepth) + " levels");
                return streamer.On(event, parsed);
            });
            for (auto& p : pending_) ApplyFields(p);
            RunChecks();
        } catch (const Json::exception& e) {
            Discard(made_);
            throw DocumentError(file_, "", file_ + ": " + common::JsonFailure(e));
        } catch (...) {
            Discard(made_);
            throw;
        }
        return Activate(streamer.roots);
    }

    static std::vector<Object*> Activate(const std::vector<Built>& roots) {
        std::vector<Object*> result;
        for (const auto& [root, active] : roots) {
            result.push_back(root);
            if (active) root->Activate(true);
        }
        return result;
    }

    // Builds the roots and sets every field; activates nothing. On failure nothing it made is left.
    std::vector<Built> BuildInactive(const Json& document, const MakeObject& makeRoot) {
        if (!document.is_object()) Fail("", "a document is a JSON object with an \"objects\" list");
        for (const auto& [member, _] : document.items())
            if (member != "objects") Fail("", "unknown member \"" + member + "\"");
        if (!document.contains("objects") || !document["objects"].is_array())
            Fail("", "a document needs an \"objects\" list");

        std::vector<Built> roots;
        try {
            for (const auto& entry : document["objects"]) {
                CheckObject(entry, "");
                roots.push_back(BuildRoot(entry, makeRoot));
            }
            for (auto& p : pending_) ApplyFields(p);
            pending_.clear();
            RunChecks();
        } catch (...) {
            Discard(made_);
            throw;
        }
        return roots;
    }

    Object* ResolveObject(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        CheckId(ref);
        const Target* target = FindId(ref);
        if (target && target->object) return target->object;
        if (early_) throw NotReadYet{};
        throw std::runtime_error("no object has local id " + ref.dump());
    }
    Component* ResolveComponent(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        CheckId(ref);
        const Target* target = FindId(ref);
        if (target && target->component) return target->component;
        if (target && target->object) {
            // An object id: the caller picks its component, so all of them must be there.
            if (early_ && building_.count(target->object)) throw NotReadYet{};
            return nullptr;
        }
        if (early_) throw NotReadYet{};
        throw std::runtime_error("no component or object has local id " + ref.dump());
    }
    AssetStore& Assets() override { return assets_; }

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const Json* entry;
        const std::string* path; // the object's, kept in paths_
        std::size_t next = 0;    // the first field not set yet
    };
    struct Checked {
        Component* component;
        const ComponentType* type;
        const std::string* path;
    };

    // Follows the parser's events through the document's shape (the "objects" list, object entries,
    // their "components" and "children" lists) and builds as the parts are read. An object entry's
    // other members are gathered until its first list begins; then the object is made, so its
    // components can be built one by one. Everything inside a component entry is parsed as a tree.
    class Streamer {
    public:
        Streamer(Reader& reader, const MakeObject& makeRoot) : reader_(reader), makeRoot_(makeRoot) {}

        std::vector<Built> roots;

        bool On(Json::parse_event_t event, Json& parsed) {
            using Event = Json::parse_event_t;
            switch (event) {
            case Event::object_start:
            case Event::array_start:
                Open(event == Event::array_start);
                return true;
            case Event::key:
                stack_.back().key = parsed.get<std::string>();
                if (stack_.back().kind == Kind::Document && stack_.back().key != "objects")
                    reader_.Fail("", "unknown member \"" + stack_.back().key + "\"");
                return true;
            case Event::value:
                return Value(parsed);
            case Event::object_end:
            case Event::array_end:
                return Close(parsed);
            }
            return true;
        }

    private:
        enum class Kind { Document, Objects, Children, Components, ObjectEntry, ComponentEntry, Inside };
        struct Frame {
            explicit Frame(Kind k) : kind(k) {}
            Kind kind;
            std::string key;                   // the member being read
            Json header = Json::object();      // an object entry's members but its lists
            Object* object = nullptr;          // an entry's object once made; a list's owner
            const std::string* path = nullptr; // the object's path
            std::size_t root = 0;              // a root entry's place in roots
            bool made = false;                 // an entry's object is made
            bool sawObjects = false;
        };

        [[noreturn]] void NotADocument() const {
            reader_.Fail("", "a document is a JSON object with an \"objects\" list");
        }

        const std::string& ParentPath(const Frame& list) const { return list.path ? *list.path : empty_; }

        void Open(bool array) {
            if (stack_.empty()) {
                if (array) NotADocument();
                stack_.emplace_back(Kind::Document);
                return;
            }
            Frame& top = stack_.back();
            Frame next(Kind::Inside);
            switch (top.kind) {
            case Kind::Document:
                if (!array) reader_.Fail("", "a document needs an \"objects\" list");
                top.sawObjects = true;
                next.kind = Kind::Objects;
                break;
            case Kind::Objects:
            case Kind::Children:
                if (array) reader_.CheckObject(Json::array(), ParentPath(top));
                next.kind = Kind::ObjectEntry;
                next.object = top.object; // the parent, until the entry's own object is made
                next.path = top.path;
                break;
            case Kind::Components:
                if (array) reader_.Fail(*top.path, "a component entry must be a JSON object");
                next.kind = Kind::ComponentEntry;
                break;
            case Kind::ObjectEntry:
                if (array && (top.key == "components" || top.key == "children")) {
                    Member(top, Json::array());
                    next.kind = top.key == "components" ? Kind::Components : Kind::Children;
                    next.object = top.object;
                    next.path = top.path;
                    if (next.kind == Kind::Components) reader_.building_.insert(top.object);
                }
                break;
            default:
                break;
            }
            stack_.push_back(std::move(next));
        }

        bool Value(Json& parsed) {
            if (stack_.empty()) NotADocument();
            Frame& top = stack_.back();
            switch (top.kind) {
            case Kind::Document:
                reader_.Fail("", "a document needs an \"objects\" list");
            case Kind::Objects:
            case Kind::Children:
                reader_.CheckObject(parsed, ParentPath(top));
                return true;
            case Kind::Components:
                reader_.Fail(*top.path, "a component entry must be a JSON object");
            case Kind::ObjectEntry:
                Member(top, parsed);
                return true;
            default:
                return true;
            }
        }

        bool Close(Json& parsed) {
            if (stack_.back().kind == Kind::ObjectEntry) {
                Frame& entry = stack_.back();
                if (!entry.made) Make(entry);
                stack_.pop_back();
                return false; // built: the tree need not keep it
            }
            Frame done = std::move(stack_.back());
            stack_.pop_back();
            switch (done.kind) {
            case Kind::Document:
                if (!done.sawObjects) reader_.Fail("", "a document needs an \"objects\" list");
                return true;
            case Kind::Components:
                reader_.building_.erase(done.object);
                return true;
            case Kind::ComponentEntry: {
                const Frame& list = stack_.back();
                Json entry = std::move(parsed);
                if (auto waiting = reader_.BuildComponent(entry, *list.object, *list.path)) {
                    waiting->entry = &reader_.kept_.emplace_back(std::move(entry));
                    reader_.pending_.push_back(*waiting);
                }
                return false;
            }
            case Kind::Inside:
                if (!stack_.empty() && stack_.back().kind == Kind::ObjectEntry) Member(stack_.back(), parsed);
                return true;
            default:
                return true;
            }
        }

        // A member of an object entry: gathered, checked as the whole entry would be, and, when the
        // object is made already (a member after a list), applied to it.
        void Member(Frame& entry, const Json& value) {
            entry.header[entry.key] = value;
            if (!entry.made) {
                if (value.is_array() && (entry.key == "components" || entry.key == "children")) Make(entry);
                return;
            }
            const std::string& parentPath = ParentPathOfEntry();
            reader_.CheckObject(entry.header, parentPath);
            Object& object = *entry.object;
            if (entry.key == "name") object.SetName(value.get<std::string>());
            else if (entry.key == "tag") object.SetTag(value.get<std::string>());
            else if (entry.key == "id") reader_.RegisterId(entry.header, *entry.path, &object, nullptr);
            else if (entry.key == "active" && IsRoot()) roots[entry.root].active = value.get<bool>();
            else if (entry.key == "active") object.Activate(value.get<bool>());
        }

        bool IsRoot() const { return stack_.size() >= 2 && stack_[stack_.size() - 2].kind == Kind::Objects; }

        // The path of the list the entry being read (the top of the stack) stands in.
        const std::string& ParentPathOfEntry() const {
            return IsRoot() ? empty_ : ParentPath(stack_[stack_.size() - 2]);
        }

        // Makes the entry's object (or builds its template) from the members read so far.
        void Make(Frame& entry) {
            const bool root = IsRoot();
            const std::string& parentPath = ParentPathOfEntry();
            Object* parent = entry.object;
            reader_.CheckObject(entry.header, parentPath);
            entry.made = true;
            if (root) {
                entry.root = roots.size();
                roots.push_back(reader_.BuildRoot(entry.header, makeRoot_));
                entry.object = roots.back().root;
            } else {
                entry.object = &reader_.BuildChild(entry.header, *parent, parentPath);
            }
            entry.path = &reader_.paths_.emplace_back(PathOf(entry.header, parentPath));
        }

        Reader& reader_;
        const MakeObject& makeRoot_;
        std::vector<Frame> stack_;
        const std::string empty_;
    };

    // Thrown by a lookup, while fields are set as their component is built, for an id the document
    // has not reached yet (or an object whose components are not all built): the component's
    // remaining fields then wait until the whole document is built.
    struct NotReadYet {};

    struct Target {
        Object* object = nullptr;
        Component* component = nullptr;
    };

    // Numbers and texts are ids of their own kind: 1 and "1" are two ids.
    Target* FindId(const Json& id) {
        if (id.is_string()) return Find(texts_, id.get_ref<const std::string&>());
        if (IsLargeNumber(id)) return Find(largeNumbers_, id.get<std::uint64_t>());
        return Find(numbers_, id.get<std::int64_t>());
    }
    static bool IsLargeNumber(const Json& id) {
        return id.is_number_unsigned() &&
               id.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    template <class Map, class Key>
    static Target* Find(Map& map, const Key& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw DocumentError(file_, path, Describe(file_, path, message));
    }

    static void CheckId(const Json& id) {
        if (!id.is_number_integer() && !id.is_string()) throw std::runtime_error("a local id is a number or a text");
    }

    void CheckObject(const Json& entry, const std::string& parentPath) const {
        if (!entry.is_object()) Fail(parentPath, "an object entry must be a JSON object");
        const std::string path = PathOf(entry, parentPath);
        if (IsTemplateEntry(entry)) {
            for (const auto& [member, _] : entry.items())
                if (!kTemplateMembers.count(member))
                    Fail(path, "a template entry takes only \"template\", \"id\", \"name\" and \"active\", not \"" +
                                   member + "\"");
            if (!entry["template"].is_string() || entry["template"].get_ref<const std::string&>().empty())
                Fail(path, "\"template\" must be a template key");
        } else {
            for (const auto& [member, _] : entry.items())
                if (!kObjectMembers.count(member)) Fail(path, "unknown member \"" + member + "\"");
        }
        if (entry.contains("name") && !entry["name"].is_string()) Fail(path, "\"name\" must be a text");
        if (entry.contains("tag") && !entry["tag"].is_string()) Fail(path, "\"tag\" must be a text");
        if (entry.contains("active") && !entry["active"].is_boolean()) Fail(path, "\"active\" must be true or false");
        for (const char* list : {"components", "children"})
            if (entry.contains(list) && !entry[list].is_array())
                Fail(path, std::string("\"") + list + "\" must be a list");
    }

    // A template entry without a name of its own is called by its key's last part in errors.
    static std::string PathOf(const Json& entry, const std::string& parentPath) {
        std::string name;
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            name = entry["name"].get<std::string>();
        } else if (IsTemplateEntry(entry) && entry["template"].is_string()) {
            const std::string& key = entry["template"].get_ref<const std::string&>();
            name = key.substr(key.find_last_of('/') + 1);
        }
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    Built BuildRoot(const Json& entry, const MakeObject& make) {
        const std::string path = PathOf(entry, "");
        if (IsTemplateEntry(entry)) {
            Built built = BuildTemplate(entry, path, make);
            made_.push_back(built.root);
            RegisterId(entry, path, built.root, nullptr);
            return built;
        }
        Object& root = make(entry.value("name", std::string()));
        root.Activate(false); // nothing may wake before the whole document is built
        made_.push_back(&root);
        BuildObject(entry, root, path, true);
        return {&root, entry.value("active", true)};
    }

    // The template's own document is read by a reader of its own (its ids are its own), inactive and
    // with its fields set; on failure that reader has already removed what it made.
    Built BuildTemplate(const Json& entry, const std::string& path, const MakeObject& make) {
        const std::string key = entry["template"];
        if (std::find(chain_.begin(), chain_.end(), key) != chain_.end()) {
            std::string route;
            for (const auto& k : chain_) route += k + " -> ";
            Fail(path, "template \"" + key + "\" includes itself (" + route + key + ")");
        }
        const auto file = assets_.Locate(key);
        if (!file) Fail(path, "no content package has template \"" + key + "\"");

        std::vector<std::string> chain = chain_;
        chain.push_back(key);
        Reader nested(registry_, assets_, file->string(), std::move(chain));
        Built built;
        try {
            const Json document = SceneDocument::ReadFile(*file);
            CheckTemplateDocument(document, file->string());
            built = nested.BuildInactive(document, make).front();
        } catch (const DocumentError& e) {
            Fail(path, "template \"" + key + "\": " + e.what());
        }
        auto& marker = built.root->Add<TemplateInstance>();
        marker.key = key;
        marker.templateName = built.root->Name();
        marker.templateActive = built.active;
        if (entry.contains("name")) built.root->SetName(entry["name"].get<std::string>());
        if (entry.contains("active")) built.active = entry["active"].get<bool>();
        return built;
    }

    void RegisterId(const Json& holder, const std::string& path, Object* object, Component* component) {
        if (!holder.contains("id")) return;
        const Json& id = holder["id"];
        if (!id.is_number_integer() && !id.is_string()) Fail(path, "a local id is a number or a text");
        if (FindId(id)) Fail(path, "local id " + id.dump() + " is used twice");
        const Target target{object, component};
        if (id.is_string()) texts_.emplace(id.get<std::string>(), target);
        else if (IsLargeNumber(id)) largeNumbers_.emplace(id.get<std::uint64_t>(), target);
        else numbers_.emplace(id.get<std::int64_t>(), target);
    }

    // Sets up an object of an entry and builds the lists the entry holds (while parsing, the entry
    // holds none: they are built as they are read).
    void BuildObject(const Json& entry, Object& object, const std::string& path, bool isRoot) {
        const std::string& kept = paths_.emplace_back(path);
        if (entry.contains("tag")) object.SetTag(entry["tag"].get<std::string>());
        if (!isRoot && !entry.value("active", true)) object.Activate(false);
        RegisterId(entry, kept, &object, nullptr);
        building_.insert(&object);
        for (const auto& c : ListOf(entry, "components"))
            if (auto waiting = BuildComponent(c, object, kept)) pending_.push_back(*waiting);
        building_.erase(&object);
        for (const auto& child : ListOf(entry, "children")) BuildChild(child, object, kept);
    }

    Object& BuildChild(const Json& child, Object& parent, const std::string& parentPath) {
        CheckObject(child, parentPath);
        const std::string childPath = PathOf(child, parentPath);
        if (IsTemplateEntry(child)) {
            Built built = BuildTemplate(child, childPath, [&parent](const std::string& name) -> Object& {
                return Host::Current().CreateObject(name, &parent);
            });
            built.root->Activate(built.active); // under an inactive root: nothing wakes yet
            RegisterId(child, childPath, built.root, nullptr);
            return *built.root;
        }
        Object& made = Host::Current().CreateObject(child.value("name", std::string()), &parent);
        BuildObject(child, made, childPath, false);
        return made;
    }

    // Makes the component and sets what fields it can at once; gives what waits for ids further on.
    // `path` lives as long as the reader.
    std::optional<Pending> BuildComponent(const Json& entry, Object& object, const std::string& path) {
        if (!entry.is_object()) Fail(path, "a component entry must be a JSON object");
        for (const auto& [member, _] : entry.get_ref<const Json::object_t&>())
            if (!IsOneOf(member, kComponentMembers)) Fail(path, "unknown component member \"" + member + "\"");
        if (!entry.contains("type") || !entry["type"].is_string()) Fail(path, "a component needs a \"type\" text");
        if (entry.contains("fields") && !entry["fields"].is_object()) Fail(path, "\"fields\" must be a JSON object");
        if (entry.contains("enabled") && !entry["enabled"].is_boolean())
            Fail(path, "\"enabled\" must be true or false");
        const std::string typeName = entry["type"];
        const std::string base =
            entry.contains("base") && entry["base"].is_string() ? entry["base"].get<std::string>() : "";

        Component* component = nullptr;
        const ComponentType* type = registry_.FindByName(typeName);
        if (type) {
            component = &type->create(object);
        } else if (const auto* fallback = base.empty() ? nullptr : registry_.FindFallback(base)) {
            // A fallback may refuse the type: that is an error of this entry.
            try {
                component = &(*fallback)(object, typeName, entry.value("fields", Json::object()));
            } catch (const std::exception& e) {
                Fail(path, e.what());
            }
        } else {
            Fail(path, "unknown component type \"" + typeName + "\"");
        }
        if (!entry.value("enabled", true)) component->Enable(false);
        RegisterId(entry, path, nullptr, component);
        if (!type) return std::nullopt;
        if (!type->checks.empty()) checked_.push_back({component, type, &path});
        Pending p{component, type, &entry, &path};
        early_ = true;
        try {
            ApplyFields(p);
        } catch (const NotReadYet&) {
            early_ = false;
            return p;
        } catch (...) {
            early_ = false;
            throw;
        }
        early_ = false;
        return std::nullopt;
    }

    void RunChecks() {
        for (const auto& c : checked_)
            for (const auto& [field, check] : c.type->checks) {
                try {
                    check(*c.component);
                } catch (const std::exception& e) {
                    Fail(*c.path, c.type->name + "." + field + ": " + e.what());
                }
            }
        checked_.clear();
    }

    // Sets the fields from the first one not set yet, in the entry's order.
    void ApplyFields(Pending& p) {
        const auto found = p.entry->find("fields");
        if (found == p.entry->end()) return;
        const auto& fields = found->get_ref<const Json::object_t&>();
        for (; p.next < fields.size(); ++p.next) {
            const auto& [name, value] = *(fields.begin() + static_cast<std::ptrdiff_t>(p.next));
            const FieldInfo* field = p.type->FindField(name);
            if (!field) Fail(*p.path, p.type->name + " has no field \"" + name + "\"");
            try {
                field->read(*p.component, value, *this);
            } catch (const DocumentError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(*p.path, p.type->name + "." + name + ": " + e.what());
            }
        }
    }

    ComponentRegistry& registry_;
    AssetStore& assets_;
    std::string file_;
    std::vector<std::string> chain_;
    std::vector<Object*> made_;
    std::vector<Pending> pending_;
    std::vector<Checked> checked_;
    std::deque<std::string> paths_; // one per object, for the messages of its components
    std::deque<Json> kept_;         // entries read while parsing whose fields wait for ids further on
    std::unordered_map<std::int64_t, Target> numbers_;
    std::unordered_map<std::uint64_t, Target> largeNumbers_; // above the signed range
    std::unordered_map<std::string, Target> texts_;
    std::unordered_set<const Object*> building_; // objects whose components are not all built yet
    bool early_ = false;                         // setting fields while the document is still being built
};

class Writer final : public WriteContext {
public:
    Writer(ComponentRegistry& registry, AssetStore& assets, std::string file)
        : registry_(registry), assets_(assets), file_(std::move(file)) {}

    Json Write(const std::vector<Object*>& roots) {
        int next = 0;
        for (auto* root : roots) Number(*root, next);
        // The first pass only learns what is referenced, so that ids go only where they are needed.
        collecting_ = true;
        for (auto* root : roots) WriteObject(*root, "");
        collecting_ = false;
        Json objects = Json::array();
        for (auto* root : roots) objects.push_back(WriteObject(*root, ""));
        Json document = Json::object();
        document["objects"] = std::move(objects);
        return document;
    }

    Json RefTo(const Object* object) override {
        if (!object) return nullptr;
        InsideInstance(object, "'" + object->Name() + "'");
        auto it = objectIds_.find(object);
        if (it == objectIds_.end())
            throw std::runtime_error("refers to object '" + object->Name() + "' outside the document");
        if (collecting_) referenced_.insert(object);
        return it->second;
    }
    Json RefTo(const Component* component) override {
        if (!component) return nullptr;
        InsideInstance(component, "a component");
        auto it = componentIds_.find(component);
        if (it == componentIds_.end()) throw std::runtime_error("refers to a component outside the document");
        if (collecting_) referenced_.insert(component);
        return it->second;
    }
    AssetStore& Assets() override { return assets_; }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw DocumentError(file_, path, Describe(file_, path, message));
    }

    static bool Written(const Object& o) { return !o.IsDestroying(); }

    static const TemplateInstance* InstanceOf(const Object& o) { return o.Get<TemplateInstance>(); }

    // A template instance is written as its entry, so what lies inside it has no id in this document.
    void InsideInstance(const void* target, const std::string& what) const {
        auto it = insideInstance_.find(target);
        if (it != insideInstance_.end())
            throw std::runtime_error("refers to " + what + " inside the template instance '" + it->second +
                                     "', which is written as its template entry");
    }

    void MarkInside(const Object& o, const std::string& instance) {
        for (const auto& c : o.Components()) insideInstance_[c.get()] = instance;
        for (const auto& child : o.Children()) {
            insideInstance_[child.get()] = instance;
            MarkInside(*child, instance);
        }
    }

    void Number(const Object& o, int& next) {
        if (!Written(o)) return;
        objectIds_[&o] = ++next;
        if (InstanceOf(o)) {
            MarkInside(o, o.Name());
            return;
        }
        for (const auto& c : o.Components())
            if (!c->IsDestroying()) componentIds_[c.get()] = ++next;
        for (const auto& child : o.Children()) Number(*child, next);
    }

    Json WriteObject(const Object& o, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
        Json entry = Json::object();
        if (referenced_.count(&o)) entry["id"] = objectIds_.at(&o);
        if (const auto* instance = InstanceOf(o)) {
            entry["template"] = instance->key;
            if (o.Name() != instance->templateName) entry["name"] = o.Name();
            if (o.IsActiveSelf() != instance->templateActive) entry["active"] = o.IsActiveSelf();
            return entry;
        }
        entry["name"] = o.Name();
        if (o.Tag() != "Untagged") entry["tag"] = o.Tag();
        if (!o.IsActiveSelf()) entry["active"] = false;
        Json components = Json::array();
        for (const auto& c : o.Components())
            if (!c->IsDestroying()) components.push_back(WriteComponent(*c, path));
        if (!components.empty()) entry["components"] = std::move(components);
        Json children = Json::array();
        for (const auto& child : o.Children())
            if (Written(*child)) children.push_back(WriteObject(*child, path));
        if (!children.empty()) entry["children"] = std::move(children);
        return entry;
    }

    Json WriteComponent(const Component& c, const std::string& path) {
        Json entry = Json::object();
        Json fields = Json::object();
        if (const auto* standIn = dynamic_cast<const DocumentStandIn*>(&c)) {
            entry["type"] = standIn->StandInType();
            if (referenced_.count(&c)) entry["id"] = componentIds_.at(&c);
            if (!standIn->StandInBase().empty()) entry["base"] = standIn->StandInBase();
            fields = standIn->StandInFields();
        } else {
            const ComponentType* type = registry_.FindFor(c);
            if (!type) Fail(path, std::string("component of unregistered type ") + typeid(c).name());
            entry["type"] = type->name;
            if (referenced_.count(&c)) entry["id"] = componentIds_.at(&c);
            if (!type->base.empty()) entry["base"] = type->base;
            const Json& defaults = DefaultsOf(*type);
            for (const auto& f : type->fields) {
                Json value;
                try {
                    value = f.write(c, *this);
                } catch (const std::exception& e) {
                    Fail(path, type->name + "." + f.name + ": " + e.what());
                }
                if (!defaults.contains(f.name) || defaults[f.name] != value) fields[f.name] = std::move(value);
            }
        }
        if (!c.IsEnabled()) entry["enabled"] = false;
        if (!fields.empty()) entry["fields"] = std::move(fields);
        return entry;
    }

    // The field values of a fresh instance; a field it cannot write (one that needs an attached
    // component) simply has no default and is always written.
    const Json& DefaultsOf(const ComponentType& type) {
        auto it = defaults_.find(&type);
        if (it != defaults_.end()) return it->second;
        Json values = Json::object();
        auto fresh = type.createDetached();
        Writer blank(registry_, assets_, file_);
        for (const auto& f : type.fields) {
            try {
                values[f.name] = f.write(*fresh, blank);
            } catch (const std::exception&) {}
        }
        return defaults_.emplace(&type, std::move(values)).first->second;
    }

    ComponentRegistry& registry_;
    AssetStore& assets_;
    std::string file_;
    bool collecting_ = false;
    std::map<const void*, int> objectIds_;
    std::map<const void*, int> componentIds_;
    std::set<const void*> referenced_;
    std::map<const void*, std::string> insideInstance_; // object or component -> its instance's name
    std::map<const ComponentType*, Json> defaults_;
};

} // namespace

DocumentError::DocumentError(std::string file, std::string object, const std::string& message)
    : std::runtime_error(message), file_(std::move(file)), object_(std::move(object)) {}

Json SceneDocument::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DocumentError(file.string(), "", file.string() + ": cannot read the document");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return common::ParseJson(text.str(), file.string());
    } catch (const common::JsonFormatError& e) {
        throw DocumentError(file.string(), "", e.what());
    }
}

std::vector<Object*> SceneDocument::LoadFile(const std::filesystem::path& file, Scene& scene) {
    // Read in large steps, never whole: a long episode's text is tens of megabytes.
    std::vector<char> buffer(1 << 20);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    in.open(file, std::ios::binary);
    if (!in) throw DocumentError(file.string(), "", file.string() + ": cannot read the document");
    Reader reader(registry_, assets_, file.string());
    Host& host = Host::Current();
    return reader.BuildFromStream(in,
                                  [&](const std::string& name) -> Object& { return host.CreateObjectIn(scene, name); });
}

std::vector<Object*> SceneDocument::Load(const Json& document, Scene& scene, const std::string& file) {
    Reader reader(registry_, assets_, file);
    Host& host = Host::Current();
    return reader.Build(document, [&](const std::string& name) -> Object& { return host.CreateObjectIn(scene, name); });
}

Object& SceneDocument::Instantiate(const Json& document, Object* parent, const std::string& file,
                                   const std::string& key) {
    CheckTemplateDocument(document, file);
    Reader reader(registry_, assets_, file, key.empty() ? std::vector<std::string>{} : std::vector<std::string>{key});
    Host& host = Host::Current();
    auto roots =
        reader.Build(document, [&](const std::string& name) -> Object& { return host.CreateObject(name, parent); });
    return *roots.front();
}

Json SceneDocument::Write(const std::vector<Object*>& roots, const std::string& file) {
    Writer writer(registry_, assets_, file);
    return writer.Write(roots);
}

Json SceneDocument::Write(const Scene& scene) {
    std::vector<Object*> roots;
    for (const auto& r : scene.Roots())
        if (!r->IsDestroying()) roots.push_back(r.get());
    return Write(roots, scene.Name());
}

} // namespace engine
