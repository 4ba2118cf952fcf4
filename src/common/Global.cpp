#include "common/Global.h"

#include <algorithm>
#include <vector>

#include "common/Service.h"

namespace common {
namespace {

struct Registration {
    const void* owner;
    std::function<void()> reset;
};

// Built on first use, so statics of any translation unit may register while they are constructed.
std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

} // namespace

void Globals::ResetAll() {
    // A reset may construct a piece that registers (a function-local static): walk by index.
    auto& registrations = Registrations();
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        auto reset = registrations[i].reset;
        reset();
    }
    ServiceRegistry::ResetAll();
}

void Globals::Register(const void* owner, std::function<void()> reset) {
    Registrations().push_back({owner, std::move(reset)});
}

void Globals::Unregister(const void* owner) {
    std::erase_if(Registrations(), [owner](const Registration& r) { return r.owner == owner; });
}

} // namespace common
