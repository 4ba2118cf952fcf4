#pragma once
#include <string>

#include "engine/ComponentRegistry.h"
#include "story/runtime/core/Command.h"

namespace Quillon {

// Registers a command type for documents with the fields every command carries: its item id (save
// points refer to it), its indent level and its error text. Placeholders for unknown commands find
// it through the base "Command".
template <class T>
engine::TypeBuilder<T> RegisterCommand(engine::ComponentRegistry& registry, const std::string& name) {
    using engine::Json;
    auto builder = registry.Register<T>(name);
    builder.Base("Command");
    builder.Custom(
        "itemId", [](T& c, const Json& v, engine::ReadContext&) { c.itemId = v.get<int>(); },
        [](const T& c, engine::WriteContext&) { return Json(c.itemId); });
    builder.Custom(
        "indentLevel", [](T& c, const Json& v, engine::ReadContext&) { c.indentLevel = v.get<int>(); },
        [](const T& c, engine::WriteContext&) { return Json(c.indentLevel); });
    builder.Custom(
        "errorMessage", [](T& c, const Json& v, engine::ReadContext&) { c.errorMessage = v.get<std::string>(); },
        [](const T& c, engine::WriteContext&) { return Json(c.errorMessage); });
    return builder;
}

} // namespace Quillon
