#include "engine/SceneDocument.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/TemplateInstance.h"

namespace engine {
namespace {

const std::set<std::string> kObjectMembers{"id", "name", "tag", "active", "components", "children"};
const std::set<std::string> kTemplateMembers{"template", "id", "name", "active"};
const std::set<std::string> kComponentMembers{"type", "id", "base", "enabled", "fields"};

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
        std::vector<Object*> result;
        for (const auto& [root, active] : BuildInactive(document, makeRoot)) {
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
        } catch (...) {
            Discard(made_);
            throw;
        }
        return roots;
    }

    Object* ResolveObject(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        CheckId(ref);
        auto it = objects_.find(ref.dump());
        if (it == objects_.end()) throw std::runtime_error("no object has local id " + ref.dump());
        return it->second;
    }
    Component* ResolveComponent(const Json& ref) override {
        if (ref.is_null()) return nullptr;
        CheckId(ref);
        if (auto it = components_.find(ref.dump()); it != components_.end()) return it->second;
        if (objects_.count(ref.dump())) return nullptr; // an object id; the caller picks its component
        throw std::runtime_error("no component or object has local id " + ref.dump());
    }
    AssetStore& Assets() override { return assets_; }

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const Json* entry;
        std::string path;
    };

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
        const std::string key = id.dump();
        if (objects_.count(key) || components_.count(key)) Fail(path, "local id " + key + " is used twice");
        if (object) objects_[key] = object;
        else components_[key] = component;
    }

    void BuildObject(const Json& entry, Object& object, const std::string& path, bool isRoot) {
        if (entry.contains("tag")) object.SetTag(entry["tag"].get<std::string>());
        if (!isRoot && !entry.value("active", true)) object.Activate(false);
        RegisterId(entry, path, &object, nullptr);
        for (const auto& c : ListOf(entry, "components")) BuildComponent(c, object, path);
        for (const auto& child : ListOf(entry, "children")) {
            CheckObject(child, path);
            const std::string childPath = PathOf(child, path);
            if (IsTemplateEntry(child)) {
                Built built = BuildTemplate(child, childPath, [&object](const std::string& name) -> Object& {
                    return Host::Current().CreateObject(name, &object);
                });
                built.root->Activate(built.active); // under an inactive root: nothing wakes yet
                RegisterId(child, childPath, built.root, nullptr);
                continue;
            }
            Object& made = Host::Current().CreateObject(child.value("name", std::string()), &object);
            BuildObject(child, made, childPath, false);
        }
    }

    void BuildComponent(const Json& entry, Object& object, const std::string& path) {
        if (!entry.is_object()) Fail(path, "a component entry must be a JSON object");
        for (const auto& [member, _] : entry.items())
            if (!kComponentMembers.count(member)) Fail(path, "unknown component member \"" + member + "\"");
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
        if (type) pending_.push_back({component, type, &entry, path});
    }

    void ApplyFields(const Pending& p) {
        if (!p.entry->contains("fields")) return;
        for (const auto& [name, value] : (*p.entry)["fields"].items()) {
            const FieldInfo* field = p.type->FindField(name);
            if (!field) Fail(p.path, p.type->name + " has no field \"" + name + "\"");
            try {
                field->read(*p.component, value, *this);
            } catch (const DocumentError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(p.path, p.type->name + "." + name + ": " + e.what());
            }
        }
    }

    ComponentRegistry& registry_;
    AssetStore& assets_;
    std::string file_;
    std::vector<std::string> chain_;
    std::vector<Object*> made_;
    std::vector<Pending> pending_;
    std::map<std::string, Object*> objects_;
    std::map<std::string, Component*> components_;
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
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        throw DocumentError(file.string(), "", file.string() + ": malformed JSON: " + e.what());
    }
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
