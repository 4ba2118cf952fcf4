#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetStore.h"
#include "engine/ComponentRegistry.h"
#include "engine/Json.h"

namespace engine {

class Object;
class Scene;

// A document that cannot be read or written. The message names the file and, where one is at fault,
// the object (its path of names from the root, "Canvas/Dialog/Text") and the field.
class DocumentError : public std::runtime_error {
public:
    DocumentError(std::string file, std::string object, const std::string& message);
    const std::string& File() const { return file_; }
    const std::string& ObjectPath() const { return object_; }

private:
    std::string file_;
    std::string object_;
};

// Scenes and templates as JSON documents, read into live objects and written back.
//
//   { "objects": [                                  // root objects, in sibling order
//       { "id": 1,                                  // local id, only where something refers to it
//         "name": "Dialog",
//         "tag": "BlockText",                       // left out when "Untagged"
//         "active": false,                          // left out when true
//         "components": [
//           { "type": "Image", "id": 2, "enabled": false,
//             "fields": { "sprite": "sprites/frame", "target": 1 } } ],
//         "children": [ ... ] },
//       { "template": "Prefabs/UIOverlay",          // a template built here, by key; optional:
//         "id": 7, "name": "Overlay", "active": false } ] }  // its root's id and overrides
//
// A template entry (a root or a child) builds the template's one root and everything below it in its
// place; "name" and "active" override what the template gives its root, "id" lets the document refer
// to that root object. Nothing inside the template can be referred to from the document, nor the other
// way round: the template's ids are its own. Templates may hold template entries; one that includes
// itself, directly or through others, is an error. A missing, unreadable or bad template is an error
// of the including document that names its file and the entry's path (a nameless entry is called by
// its key's last part) and quotes the template's own error.
//
// Local ids (numbers or texts, unique in the document) name objects and components; a field that
// refers to a component may also give the id of an object, meaning its first component of the wanted
// type. Asset fields hold asset keys. Fields follow the component's field table (ComponentRegistry);
// a field the table lacks, an unknown component type, a duplicate id, a dangling reference or a value
// of the wrong type is an error.
//
// Loading builds every object (templates included) and sets every field while the new roots are
// inactive, then activates the roots in order: each root's subtree then wakes and enables parents first, depth first, in
// sibling order (OnStart follows before the next frame's first tick, as for any component). So
// references inside the document are resolved before any hook runs. A failed load leaves nothing
// behind: the objects it made are removed at once, before any of their hooks ran.
//
// Writing gives the canonical form: ids are positions in a pre-order walk (object, its components,
// its children; counting from 1) written only where referenced, and fields that hold their type's
// default value are left out. A canonical document reads and writes back to the same JSON. The root
// of a template built from an entry carries a TemplateInstance marker and is written back as that
// entry ("template", then "name" and "active" where they differ from the template's; it counts as
// one object in the walk): what changed inside it since, and its tag, are not written, and a
// reference from outside to anything inside it but its root object is an error.
class SceneDocument {
public:
    explicit SceneDocument(ComponentRegistry& registry = ComponentRegistry::Shared(),
                           AssetStore& assets = AssetStore::Shared())
        : registry_(registry), assets_(assets) {}

    // Reads a document file; malformed JSON is a DocumentError naming the file.
    static Json ReadFile(const std::filesystem::path& file);

    // Builds a document file's roots into a scene as Load does, reading the file as it builds, so
    // the document's whole tree is never held (a long episode's is many times its text).
    std::vector<Object*> LoadFile(const std::filesystem::path& file, Scene& scene);
    // Builds the document's roots into a scene; returns them. `file` names the source in errors.
    std::vector<Object*> Load(const Json& document, Scene& scene, const std::string& file = "<document>");
    // Builds a template (a document with exactly one root) under `parent`, or as a root of the active
    // scene when parent is null. `key`, when given, is the key the document was found under, so that
    // a template that includes itself is caught at its first entry.
    Object& Instantiate(const Json& document, Object* parent, const std::string& file = "<template>",
                        const std::string& key = "");

    Json Write(const std::vector<Object*>& roots, const std::string& file = "<document>");
    Json Write(const Scene& scene);

private:
    ComponentRegistry& registry_;
    AssetStore& assets_;
};

} // namespace engine
