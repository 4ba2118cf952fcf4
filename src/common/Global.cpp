#include "common/Global.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/Service.h"

namespace common {
namespace {

struct Registration {
    const void* owner;
    std::function<void()> reset;
};

// Built on first use, so statics of any translation unit may register while they are constructed.
// A function-local static may first be reached on a worker thread, so the list is locked.
struct Registry {
    std::mutex mutex;
    std::vector<Registration> registrations;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void Globals::ResetAll() {
    // A reset may construct a piece that registers (a function-local static), so none runs under
    // the lock and the list is walked by index.
    auto& registry = TheRegistry();
    for (std::size_t i = 0;; ++i) {
        std::function<void()> reset;
        {
            std::lock_guard lock(registry.mutex);
            if (i >= registry.registrations.size()) break;
            reset = registry.registrations[i].reset;
        }
        reset();
    }
    ServiceRegistry::ResetAll();
}

void Globals::Register(const void* owner, std::function<void()> reset) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.registrations.push_back({owner, std::move(reset)});
}

void Globals::Unregister(const void* owner) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.registrations, [owner](const Registration& r) { return r.owner == owner; });
}

} // namespace common
