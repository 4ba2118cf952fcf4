/*
 * Registers the choice and fork commands with the component registry, tying each class to a string
 * name and its members to field names.
 */
#include "story/runtime/choices/ForkComponents.h"

#include "flowchart/CommandRegistration.h"
#include "flowchart/Flowchart.h"
#include "story/runtime/choices/CallForks.h"
#include "story/runtime/choices/CheckChoiceCommand.h"
#include "story/runtime/choices/CheckChoiceObject.h"
#include "story/runtime/choices/CheckChoiceType.h"
#include "story/runtime/choices/CheckMenuChoiceCommand.h"
#include "story/runtime/choices/ChoiceValues.h"
#include "story/runtime/choices/IfChoiceCommand.h"
#include "story/runtime/choices/IfChoiceType.h"
#include "story/runtime/choices/IfClothCommand.h"
#include "story/runtime/say/Character.h"

namespace Quillon {

// Each chain describes one command: Ref and Field act on the result of the RegisterCommand call
// that starts it, so a new member belongs in its own command's chain, before the semicolon.
void RegisterForkComponents(engine::ComponentRegistry& registry) {
    RegisterCommand<CallForks>(registry, "CallForks")
        .Ref("targetFlowchart", &CallForks::targetFlowchart)
        .Ref("targetBlock", &CallForks::targetBlock)
        .Field("startLabel", &CallForks::startLabel)
        .Field("startIndex", &CallForks::startIndex)
        .Field("callMode", &CallForks::callMode);
    RegisterCommand<CheckChoiceCommand>(registry, "CheckChoiceCommand")
        .Field("choice", &CheckChoiceCommand::choice)
        .Field("BlockName", &CheckChoiceCommand::BlockName)
        .Field("progress", &CheckChoiceCommand::progress);
    // The If form takes the same `choice` and `progress` as the Check form above, but no
    // `BlockName`; IfChoiceType differs from CheckChoiceType in the same way.
    RegisterCommand<IfChoiceCommand>(registry, "IfChoiceCommand")
        .Field("choice", &IfChoiceCommand::choice)
        .Field("progress", &IfChoiceCommand::progress);
    RegisterCommand<CheckMenuChoiceCommand>(registry, "CheckMenuChoiceCommand")
        .Field("choiceID", &CheckMenuChoiceCommand::choiceID);
    RegisterCommand<CheckChoiceType>(registry, "CheckChoiceType")
        .Field("choice", &CheckChoiceType::choice)
        .Field("BlockName", &CheckChoiceType::BlockName);
    RegisterCommand<IfChoiceType>(registry, "IfChoiceType").Field("choice", &IfChoiceType::choice);
    // The strings repeat the member names exactly, leading underscore included, but renaming a
    // member does not change its string.
    RegisterCommand<IfClothCommand>(registry, "IfClothCommand")
        .Field("_clothID", &IfClothCommand::_clothID)
        .Field("_slot", &IfClothCommand::_slot);
    // `objects` is a look list, so this Field relies on the FieldValue specialization in
    // ChoiceValues.h, and that include has to stay.
    RegisterCommand<CheckChoiceObject>(registry, "CheckChoiceObject")
        .Ref("character", &CheckChoiceObject::character)
        .Field("objects", &CheckChoiceObject::objects);
}

} // namespace Quillon
