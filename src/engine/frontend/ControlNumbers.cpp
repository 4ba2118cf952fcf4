/*
 * Gives known controls their old numbers back first, then lets newcomers fill the gaps, so a
 * number already shown does not move.
 */
#include "engine/frontend/ControlNumbers.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

void ControlNumbers::Apply(View& view) {
    std::map<std::uint64_t, int> held;
    std::vector<ViewElement*> fresh; // usable controls with no number yet, in the reader's order
    for (auto& screen : view.screens)
        for (auto& e : screen.elements) {
            if (e.kind == ViewElement::Kind::Text || e.kind == ViewElement::Kind::Picture) continue;
            const auto before = held_.find(e.objectId);
            if (before != held_.end()) held.emplace(e.objectId, before->second);
            if (e.number == 0) continue;
            if (before != held_.end()) e.number = before->second;
            else fresh.push_back(&e);
        }
    std::sort(fresh.begin(), fresh.end(),
              [](const ViewElement* a, const ViewElement* b) { return a->number < b->number; });
    std::set<int> taken;
    for (const auto& [object, number] : held) taken.insert(number);
    // The search starts at the bottom and steps over held numbers: with 1 and 3 held, two
    // newcomers get 2 and 4.
    int next = 1;
    for (ViewElement* e : fresh) {
        while (taken.count(next)) ++next;
        e->number = next;
        taken.insert(next);
        held.emplace(e->objectId, next);
    }
    // Controls absent from this view were not copied into the new map, so replacing the old one
    // frees their numbers.
    held_ = std::move(held);
}

} // namespace engine
