#include "engine/HookList.h"

#include <algorithm>
#include <utility>

#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

void HookList::Sync(Component& component) {
    auto& slot = Slot(component);
    if (!component.InPlayFor(afterStart_)) {
        if (slot >= 0) stale_ = true; // dropped when the next pass begins, so it keeps its turn until then
        return;
    }
    if (slot >= 0) return;
    slot = static_cast<std::int32_t>(entries_.size());
    entries_.push_back(&component);
    sorted_ = false;
}

void HookList::Remove(Component& component) {
    auto& slot = Slot(component);
    if (slot < 0) return;
    entries_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    stale_ = true;
}

void HookList::Clear() {
    for (Component* c : entries_)
        if (c) Slot(*c) = -1;
    entries_.clear();
    stale_ = false;
    sorted_ = true;
}

void HookList::Prepare() {
    if (stale_) {
        std::size_t kept = 0;
        for (Component* c : entries_) {
            if (!c) continue;
            if (!c->InPlayFor(afterStart_)) {
                Slot(*c) = -1;
                continue;
            }
            Slot(*c) = static_cast<std::int32_t>(kept);
            entries_[kept++] = c;
        }
        entries_.resize(kept);
        stale_ = false;
    }
    if (!sorted_) Sort();
}

// The hook order as a key per entry: the scene's place, then the place of each object from the root
// down among its siblings, then 0 (an object's own components come before its children's) and the
// component's place on its object.
void HookList::Sort() {
    std::vector<std::pair<std::vector<std::uint64_t>, Component*>> keyed;
    keyed.reserve(entries_.size());
    for (Component* c : entries_) {
        std::vector<std::uint64_t> key{c->order_, 0};
        const Object* object = c->owner_;
        for (const Object* o = object; o; o = o->parent_) key.push_back(o->order_);
        key.push_back(object->scene_ ? object->scene_->order_ : UINT64_MAX);
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        entries_[i] = keyed[i].second;
        Slot(*entries_[i]) = static_cast<std::int32_t>(i);
    }
    sorted_ = true;
}

} // namespace engine
