#include "engine/Object.h"

#include <algorithm>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

// Made last among its siblings, as it is appended to them.
Object::Object(Host& host, std::uint64_t id, std::string name)
    : host_(host), id_(id), name_(std::move(name)), order_(host.NextOrder()) {}

Object::~Object() = default;

void Object::RefreshActive() {
    const bool above = parent_ ? parent_->active_ : (scene_ && scene_->IsLoaded());
    const bool active = above && activeSelf_ && !destroying_;
    if (active == active_) return; // nothing below changes either
    active_ = active;
    for (const auto& child : children_) child->RefreshActive();
}

void Object::Activate(bool on) {
    if (activeSelf_ == on) return;
    const bool parentActive = parent_ ? parent_->IsActive() : (scene_ && scene_->IsLoaded());
    activeSelf_ = on;
    RefreshActive();
    if (parentActive) PropagateActive();
}

// Brings every component below in line with its activity, parents first. Each component reads the
// state afresh, so a hook that deactivates or destroys something is respected by the ones after it.
void Object::PropagateActive() {
    const auto components = components_; // hooks may add or remove components
    for (const auto& c : components) c->SyncState();
    const auto children = children_;
    for (const auto& child : children)
        if (child->activeSelf_) child->PropagateActive();
}

void Object::Attach(std::shared_ptr<Component> component, HookSet hooks, bool ownStart) {
    component->owner_ = this;
    component->order_ = host_.NextOrder();
    component->hooks_ = hooks;
    component->ownStart_ = ownStart;
    components_.push_back(component);
    component->SyncState();
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent) {
    if (parent == parent_) return;
    for (const Object* o = parent; o; o = o->parent_) {
        if (o == this) {
            Log::Error(Log::Format("Cannot move {0} under its own descendant", name_));
            return;
        }
    }
    const bool wasActive = IsActive();
    auto self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(from, self);
    if (parent) {
        parent->children_.push_back(self);
        SetSceneRecursive(parent->scene_);
    } else {
        scene_->roots_.push_back(self);
    }
    parent_ = parent;
    order_ = host_.NextOrder(); // last among its new siblings
    host_.TreeReordered();
    RefreshActive();
    if (wasActive != IsActive()) PropagateActive();
}

std::size_t Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto self = shared_from_this();
    std::erase(list, self);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
    for (const auto& sibling : list) sibling->order_ = host_.NextOrder();
    host_.TreeReordered();
}

Object* Object::FindChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name && !child->destroying_) return child.get();
    return nullptr;
}

Object* Object::FindDescendant(const std::string& path) const {
    const Object* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(at);
}

void Object::Destroy() {
    if (destroying_) return;
    MarkDestroying();
    if (host_.EditingMode()) RunDestroy();
    else host_.QueueDestroy(shared_from_this());
}

// Every component below is disabled first, then destroyed, parents before children; then the
// object leaves its parent or scene, which releases it and empties its handles.
void Object::RunDestroy() {
    if (dead_) return;
    auto self = shared_from_this(); // keep alive until detached
    dead_ = true;
    MarkDestroying();
    PropagateActive();
    DestroyComponents();
    if (parent_) std::erase(parent_->children_, self);
    else if (scene_) std::erase(scene_->roots_, self);
    parent_ = nullptr;
}

// From the moment destroy is asked for, the object and everything below it count as inactive: no
// more updates, routines or finds.
void Object::MarkDestroying() {
    destroying_ = true;
    active_ = false;
    for (const auto& child : children_) child->MarkDestroying();
}

// The list is swept once at the end: each component leaving it by itself would make an object of many
// components (a flowchart's commands) take quadratic time.
void Object::DestroyComponents() {
    const auto components = components_;
    sweepingComponents_ = true;
    for (const auto& c : components) c->RunDestroy();
    sweepingComponents_ = false;
    std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_; });
    const auto children = children_;
    for (const auto& child : children) child->DestroyComponents();
}

} // namespace engine
