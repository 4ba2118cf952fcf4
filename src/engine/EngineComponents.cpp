#include "engine/EngineComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The platform layer's own component types register here, one call per type's .cpp.
    (void)registry;
}

} // namespace engine
