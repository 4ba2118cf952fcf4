#pragma once
#include <string>
#include <vector>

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

// Throws unless every name is one of a block of the command's flowchart (an empty name included).
void CheckBlockNames(const Command& command, const std::vector<std::string>& names);

// Declares a field that names blocks: once the scene is read, a name no block of the command's
// flowchart has refuses the document, since at play it would dead-end the episode. `names` gives
// the names the field holds (leaving out what may stay empty).
template <class T, class Names>
engine::TypeBuilder<T>& NamesBlocks(engine::TypeBuilder<T>& builder, const std::string& field, Names names) {
    return builder.Check(field, [names](const T& command) { CheckBlockNames(command, names(command)); });
}

} // namespace Quillon
