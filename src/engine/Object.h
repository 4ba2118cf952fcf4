#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Scene;
class Host;

// A node of a scene: a stable id, a name, a tag, an active flag, a parent, ordered children and
// components. Objects are owned by their scene (roots) or their parent; everything else refers to
// them by Handle.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete; // identity matters: an object lives once, in one scene
    Object& operator=(const Object&) = delete;
    ~Object();

    std::uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActive() const { return active_; } // active in the hierarchy of a loaded scene
    void Activate(bool on);
    bool IsDestroying() const { return destroying_; }

    Object* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    // Moves this object under parent (null: a root of its scene), keeping its children.
    void SetParent(Object* parent);
    std::size_t ChildCount() const { return children_.size(); }
    Object& Child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    Object* FindChild(const std::string& name) const;      // direct children only
    Object* FindDescendant(const std::string& path) const; // "a/b/c" below this object

    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::HooksOf<T>(), Component::StartsOf<T>());
        return ref;
    }

    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        return found;
    }

    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActive()) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->FindInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void FindAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !IsActive()) return;
        for (auto* t : GetAll<T>()) out.push_back(t);
        for (const auto& child : children_) child->FindAllInChildren<T>(out, includeInactive);
    }

    template <class T>
    T* FindInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->Get<T>()) return t;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    Handle<Object> GetHandle() { return Handle<Object>(weak_from_this()); }

    // Deferred to the end of the frame (immediate in editing mode); children go with it.
    void Destroy();

private:
    friend class Host;
    friend class Scene;
    friend class Component;
    friend class HookList;

    Object(Host& host, std::uint64_t id, std::string name);
    void Attach(std::shared_ptr<Component> component, HookSet hooks, bool ownStart);
    void SetSceneRecursive(Scene* scene);
    // Takes the activity in the hierarchy afresh from the parent (or the scene) down, without hooks;
    // every change of an active flag, a parent or a scene's load calls it before any hook runs.
    void RefreshActive();
    void PropagateActive();
    void RunDestroy(); // hooks of the whole subtree, then detach
    void MarkDestroying();
    void DestroyComponents();

    Host& host_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool active_ = false;             // in the hierarchy: this and every ancestor active, none destroying, scene loaded
    bool destroying_ = false;         // destroy asked for (this or an ancestor)
    bool dead_ = false;               // torn down
    bool sweepingComponents_ = false; // destroying them all: they stay in the list until the end
    std::uint64_t order_ = 0;         // its place among its siblings: they rise in sibling order
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace engine
