#include "engine/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/display/DisplayComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The platform layer's own component types register here, one call per type's .cpp.
    RegisterUiComponents(registry);
    RegisterDisplayComponents(registry);
    RegisterAudioComponents(registry);
}

} // namespace engine
