/*
 * Keeps one process-wide list of callbacks and runs them in registration order.
 */
#include "common/Service.h"

#include <vector>

namespace common {
namespace {

std::vector<std::function<void()>>& Resets() {
    // Created on first use, so registering works during static initialisation.
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

void ServiceRegistry::ResetAll() {
    for (auto& reset : Resets()) reset();
}

void ServiceRegistry::RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

} // namespace common
