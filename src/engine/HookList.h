#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

// The components of one hook that may receive it, kept by the host as they come into play and
// leave, so a frame visits only those instead of every component of every scene. Hook order:
// scenes in load order, each depth first in sibling order, an object's components in the order
// they were added.
//
// A pass visits the entries present when it began, each only if it is due at its turn, so one
// that a hook before it disables, deactivates or destroys is skipped, and one that joins during
// the pass waits for the next. An entry that leaves play stays in its place until the next pass
// begins, which is why one disabled and enabled again before its turn still has it, as one that
// was in play when the pass began.
class HookList {
public:
    // Per-frame hooks are due only once a component has started and while no destroy is pending;
    // focus and pause reach every active, enabled component.
    HookList(Hook hook, bool afterStart) : hook_(hook), afterStart_(afterStart) {}
    HookList(const HookList&) = delete; // components hold their place in it by index
    HookList& operator=(const HookList&) = delete;

    // Brings one component's entry in line with whether it is in play now.
    void Sync(Component& component);
    // A component that is going away: its entry empties at once, so no pass reaches it.
    void Remove(Component& component);
    // Objects moved in the tree: the order is taken again before the next pass.
    void Reordered() { sorted_ = false; }
    void Clear();

    template <class Call>
    void Run(Call&& call) {
        if (running_ == 0) Prepare();
        struct Depth {
            int& n;
            ~Depth() { --n; }
        } depth{++running_};
        const std::size_t count = entries_.size(); // joiners are appended: not this pass
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = entries_[i]; c && c->DueFor(afterStart_)) call(*c);
    }

private:
    std::int32_t& Slot(Component& component) const {
        return component.hookSlots_.Edit().at[static_cast<std::size_t>(hook_)];
    }
    void Prepare();
    void Sort();

    Hook hook_;
    bool afterStart_;
    std::vector<Component*> entries_; // null: removed since the last pass began
    bool stale_ = false;              // some entry may have left play
    bool sorted_ = true;
    int running_ = 0; // passes under way (a hook may start another of the same kind)
};

} // namespace engine
