/*
 * Tells the component registry how the fork commands and the fork tables are read and written. The
 * commands go through RegisterCommand, while DistributionForks is registered directly as a plain
 * component. Its three Forks lists need custom read and write functions, built by ForkList,
 * because they use the record's JSON form; the other members are bound by name. Commands that name
 * a block by text also declare that through NamesBlocks.
 */
#include "story/runtime/forks/ForkComponents.h"

#include <utility>
#include <vector>

#include "common/Json.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Flowchart.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/choices/ChoiceValues.h"
#include "story/runtime/forks/CallForks.h"
#include "story/runtime/forks/CheckChoiceCommand.h"
#include "story/runtime/forks/CheckChoiceObject.h"
#include "story/runtime/forks/CheckChoiceType.h"
#include "story/runtime/forks/CheckMenuChoiceCommand.h"
#include "story/runtime/forks/DistributionForks.h"
#include "story/runtime/forks/IfChoiceCommand.h"
#include "story/runtime/forks/IfChoiceType.h"
#include "story/runtime/forks/IfClothCommand.h"

namespace Quillon {
namespace {

using engine::Json;
using engine::ReadContext;
using engine::WriteContext;

// A fork table in the record's own JSON form.
auto ForkList(std::vector<Forks> DistributionForks::*member, const char* name) {
    // Returns the reader and the writer as a pair. Both capture the member pointer by value, so
    // they stay usable after this function has returned.
    return std::make_pair(
        [member, name](DistributionForks& d, const Json& v, ReadContext&) {
            // The JSON is read into a local list and moved in afterwards, so the component keeps
            // its old table if ReadJson throws.
            std::vector<Forks> list;
            common::ReadJson(v, common::JsonPath(name), list);
            d.*member = std::move(list);
        },
        [member](const DistributionForks& d, WriteContext&) { return Json(common::WriteJson(d.*member)); });
}

} // namespace

void RegisterForkComponents(engine::ComponentRegistry& registry) {
    // The name passed here only starts the JSON path given to ReadJson. The field itself is named
    // again in Custom below, so the two must be kept alike by hand.
    auto [r1, w1] = ForkList(&DistributionForks::Forks1, "Forks1");
    auto [r2, w2] = ForkList(&DistributionForks::Forks2, "Forks2");
    auto [r3, w3] = ForkList(&DistributionForks::Forks3, "Forks3");
    registry.Register<DistributionForks>("DistributionForks")
        .Custom("Forks1", r1, w1)
        .Custom("Forks2", r2, w2)
        .Custom("Forks3", r3, w3)
        .Field("AllForks1", &DistributionForks::AllForks1)
        .Field("AllForks2", &DistributionForks::AllForks2)
        .Field("AllForks3", &DistributionForks::AllForks3);
    // Type and field names are strings apart from the C++ members: renaming a member leaves the
    // registered name as it is, while editing a string changes it.
    RegisterCommand<CallForks>(registry, "CallForks")
        .Ref("targetFlowchart", &CallForks::targetFlowchart)
        .Ref("targetBlock", &CallForks::targetBlock)
        .Field("startLabel", &CallForks::startLabel)
        .Field("startIndex", &CallForks::startIndex)
        .Field("callMode", &CallForks::callMode);
    auto checkChoice = RegisterCommand<CheckChoiceCommand>(registry, "CheckChoiceCommand");
    checkChoice.Field("choice", &CheckChoiceCommand::choice)
        .Field("BlockName", &CheckChoiceCommand::BlockName)
        .Field("progress", &CheckChoiceCommand::progress);
    // BlockName is text and not a handle like CallForks::targetBlock, so the link to the block has
    // to be declared separately. The list has one entry even when the name is empty.
    NamesBlocks(checkChoice, "BlockName", [](const CheckChoiceCommand& c) { return std::vector{c.BlockName}; });
    RegisterCommand<IfChoiceCommand>(registry, "IfChoiceCommand")
        .Field("choice", &IfChoiceCommand::choice)
        .Field("progress", &IfChoiceCommand::progress);
    // Only the fork id is a field; the variable it writes is a constant of the class.
    RegisterCommand<CheckMenuChoiceCommand>(registry, "CheckMenuChoiceCommand")
        .Field("choiceID", &CheckMenuChoiceCommand::choiceID);
    auto checkType = RegisterCommand<CheckChoiceType>(registry, "CheckChoiceType");
    checkType.Field("choice", &CheckChoiceType::choice).Field("BlockName", &CheckChoiceType::BlockName);
    // The same declaration as for CheckChoiceCommand, since this command also starts a block by
    // name.
    NamesBlocks(checkType, "BlockName", [](const CheckChoiceType& c) { return std::vector{c.BlockName}; });
    RegisterCommand<IfChoiceType>(registry, "IfChoiceType").Field("choice", &IfChoiceType::choice);
    RegisterCommand<IfClothCommand>(registry, "IfClothCommand")
        .Field("_clothID", &IfClothCommand::_clothID)
        .Field("_slot", &IfClothCommand::_slot);
    RegisterCommand<CheckChoiceObject>(registry, "CheckChoiceObject")
        .Ref("character", &CheckChoiceObject::character)
        .Field("objects", &CheckChoiceObject::objects);
}

} // namespace Quillon
