#include "engine/frontend/ControlNumbers.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

namespace {

// The links of one text share its object, so each is told apart by its place among them.
ControlNumbers::Key KeyOf(const ViewElement& e) {
    return {e.objectId, e.kind == ViewElement::Kind::Link ? static_cast<int>(e.value) : -1};
}

} // namespace

void ControlNumbers::Apply(View& view) {
    std::map<Key, int> held;
    std::vector<ViewElement*> fresh; // usable controls with no number yet, in the reader's order
    std::set<int> shown;             // the numbers this view shows
    for (auto& screen : view.screens)
        for (auto& e : screen.elements) {
            if (e.kind == ViewElement::Kind::Text || e.kind == ViewElement::Kind::Picture) continue;
            const Key key = KeyOf(e);
            const auto before = held_.find(key);
            if (before != held_.end()) held.emplace(key, before->second);
            if (e.number == 0) continue;
            // A number taken by a panel while this control was covered goes to whichever shows first.
            if (before != held_.end() && shown.insert(before->second).second) e.number = before->second;
            else fresh.push_back(&e);
        }
    std::sort(fresh.begin(), fresh.end(),
              [](const ViewElement* a, const ViewElement* b) { return a->number < b->number; });
    // While a panel covers the screen only its controls have numbers, so its new ones count from the
    // lowest it does not show itself: the same panel reads the same whatever is held beneath it.
    std::set<int> taken = shown;
    if (view.topObjectId == 0)
        for (const auto& [key, number] : held) taken.insert(number);
    int next = 1;
    for (ViewElement* e : fresh) {
        while (taken.count(next)) ++next;
        e->number = next;
        taken.insert(next);
        held[KeyOf(*e)] = next;
    }
    held_ = std::move(held);
}

} // namespace engine
