#pragma once
#include <vector>

#include "engine/ComponentRegistry.h"
#include "story/runtime/choices/Choice.h"
#include "story/runtime/choices/ChoiceObject.h"

// How the choices' value types stand in scene documents (see flowchart/DocumentValues.h); every
// registration of such a member includes this.
namespace engine {

// Carousel options: items by asset key, effects with their variable pair.
template <>
struct FieldValue<std::vector<Quillon::Choice>> {
    static void Read(std::vector<Quillon::Choice>& member, const Json& v, ReadContext& ctx);
    static Json Write(const std::vector<Quillon::Choice>& member, WriteContext& ctx);
};

// Look lists: [{"type": choice kind, "Objects": [item asset keys]}].
template <>
struct FieldValue<std::vector<Quillon::ChoiceObject>> {
    static void Read(std::vector<Quillon::ChoiceObject>& member, const Json& v, ReadContext& ctx);
    static Json Write(const std::vector<Quillon::ChoiceObject>& member, WriteContext& ctx);
};

} // namespace engine
