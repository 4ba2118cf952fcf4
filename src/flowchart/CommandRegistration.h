#pragma once
#include <string>

#include "engine/ComponentRegistry.h"
#include "flowchart/Command.h"
#include "flowchart/DocumentValues.h"

namespace Quillon {

// Registers a command type for documents with the fields every command carries: its item id (save
// points refer to it), its indent level and its error text. Placeholders for unknown commands find
// it through the base "Command".
template <class T>
engine::TypeBuilder<T> RegisterCommand(engine::ComponentRegistry& registry, const std::string& name) {
    auto builder = registry.Register<T>(name);
    builder.Base("Command")
        .Field("itemId", &Command::itemId)
        .Field("indentLevel", &Command::indentLevel)
        .Custom(
            "errorMessage",
            [](T& command, const engine::Json& value, engine::ReadContext& context) {
                std::string message;
                engine::FieldValue<std::string>::Read(message, value, context);
                command.ErrorMessage(std::move(message));
            },
            [](const T& command, engine::WriteContext& context) {
                return engine::FieldValue<std::string>::Write(command.ErrorMessage(), context);
            });
    return builder;
}

} // namespace Quillon
