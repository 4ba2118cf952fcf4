#pragma once
#include <vector>

#include "engine/ComponentRegistry.h"
#include "story/runtime/views/CustomBackground.h"

// How background variants stand in scene documents (see flowchart/DocumentValues.h); every
// registration of such a member includes this.
namespace engine {

// Background variants: [{"variableValue", "sprite", "gameObject" (only when set)}].
template <>
struct FieldValue<std::vector<CustomBackgroundData>> {
    static void Read(std::vector<CustomBackgroundData>& member, const Json& v, ReadContext& ctx);
    static Json Write(const std::vector<CustomBackgroundData>& member, WriteContext& ctx);
};

} // namespace engine
