/*
 * Tells the component registry which types a scene document may name and which member each JSON
 * key fills. It registers the flowchart, its blocks and variables first, then the commands one by
 * one, and last a fallback for command names that have no class of their own. Most fields are
 * plain pairs of key and member; the block's command list has its own reader, which also links
 * each command to its block. The quoted names are the keys found in documents, so changing one
 * cuts existing documents off from that field.
 */
#include "flowchart/FlowchartComponents.h"

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Call.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Else.h"
#include "flowchart/End.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "flowchart/GameStarted.h"
#include "flowchart/QuillonManager.h"
#include "flowchart/SetVariable.h"
#include "flowchart/VariableCondition.h"

namespace Quillon {
namespace {

using engine::Json;

// T has to derive from Variable and have a `value` member. Scope and key are registered through
// the base, while value goes through T, so each kind reads and writes its own value type.
template <class T>
void RegisterVariable(engine::ComponentRegistry& registry, const std::string& name) {
    auto builder = registry.Register<T>(name);
    builder.Base("Variable");
    builder.Field("scope", &Variable::scope);
    builder.Field("key", &Variable::key);
    builder.Field("value", &T::value);
}

// Shared by If and ElseIf, which therefore accept the same keys. The last two are reached in two
// steps, first the `legacy` member and then the field inside it. The same two keys also occur
// inside each entry of "conditions", where they fill a ConditionExpression instead: a
// "compareOperator" directly on the command goes to legacy, one within the list goes to that
// entry.
template <class T>
void RegisterVariableCondition(engine::ComponentRegistry& registry, const std::string& name) {
    auto b = RegisterCommand<T>(registry, name);
    b.Field("anyOrAllConditions", &VariableCondition::anyOrAllConditions);
    b.Field("conditions", &VariableCondition::conditions);
    b.Field("compareOperator", &VariableCondition::legacy, &VariableCondition::Legacy::compareOperator);
    b.Field("anyVar", &VariableCondition::legacy, &VariableCondition::Legacy::anyVar);
}

} // namespace

void RegisterFlowchartComponents(engine::ComponentRegistry& registry) {
    {
        // Each pair of braces limits the builder `b` to one type, so a field cannot be added to
        // the builder of the type before.
        auto b = registry.Register<Flowchart>("Flowchart");
        b.Field("variables", &Flowchart::variables);
        b.Field("description", &Flowchart::description);
        b.Field("localizationId", &Flowchart::localizationId);
        b.Field("version", &Flowchart::version);
        b.Field("selectedBlocks", &Flowchart::selectedBlocks);
        b.Field("selectedCommands", &Flowchart::selectedCommands);
    }
    {
        auto b = registry.Register<Block>("Block");
        b.Field("itemId", &Block::itemId);
        b.Field("blockName", &Block::blockName);
        b.Field("description", &Block::description);
        // A hole in the list or a command listed twice would leave a block waiting for ever (or a
        // line looking ahead at nothing): both are errors of the document.
        b.Custom(
            "commandList",
            [](Block& block, const Json& value, engine::ReadContext& context) {
                // The whole list is read first and then checked in order. Get has to find each
                // command already at this point, so the commands must exist before the block's
                // list is read; otherwise the entry counts as empty.
                engine::FieldValue<std::vector<engine::Handle<Command>>>::Read(block.commandList, value, context);
                for (std::size_t i = 0; i < block.commandList.size(); ++i) {
                    Command* command = block.commandList[i].Get();
                    if (!command) throw std::runtime_error(engine::Log::Format("entry {0} is empty", i));
                    // The parent link doubles as the mark that a command is listed. For the list
                    // A, B, A the first two entries set it, and entry 2 throws, naming this same
                    // block. For the same reason, reading a list again over commands that are
                    // already linked throws at its first entry.
                    if (Block* other = command->ParentBlock())
                        throw std::runtime_error(engine::Log::Format("entry {0} ({1}) is already listed in block {2}",
                                                                     i, command->CommandTypeName(), other->blockName));
                    command->ParentBlock(&block);
                }
            },
            [](const Block& block, engine::WriteContext& context) {
                // Only the handles are written; the parent links follow from the list and are set
                // again on reading.
                return engine::FieldValue<std::vector<engine::Handle<Command>>>::Write(block.commandList, context);
            });
    }
    // These five kinds are the same ones that IsOperandData in DocumentValues.h accepts. A further
    // kind needs a line here to be loaded, and an entry there before its operands can be read or
    // written.
    RegisterVariable<BooleanVariable>(registry, "BooleanVariable");
    RegisterVariable<IntegerVariable>(registry, "IntegerVariable");
    RegisterVariable<FloatVariable>(registry, "FloatVariable");
    RegisterVariable<StringVariable>(registry, "StringVariable");
    RegisterVariable<GameObjectVariable>(registry, "GameObjectVariable");

    RegisterVariableCondition<If>(registry, "If");
    RegisterVariableCondition<ElseIf>(registry, "ElseIf");
    // Else and End add no fields of their own. The link from an End to its loop is not registered,
    // because EnsureRequiredEnd sets it each time a looping condition is entered.
    RegisterCommand<Else>(registry, "Else");
    RegisterCommand<End>(registry, "End");
    {
        auto b = RegisterCommand<Call>(registry, "Call");
        b.Field("targetFlowchart", &Call::targetFlowchart);
        b.Field("targetBlock", &Call::targetBlock);
        b.Field("startLabel", &Call::startLabel);
        b.Field("startIndex", &Call::startIndex);
        b.Field("callMode", &Call::callMode);
        // Attached to the key "callMode", but it is given the whole command, so the outcome may
        // depend on more than that one field.
        b.Check("callMode", [](const Call& call) { call.CheckResumable(); });
    }
    {
        auto b = RegisterCommand<SetVariable>(registry, "SetVariable");
        b.Field("anyVar", &SetVariable::anyVar);
        b.Field("setOperator", &SetVariable::setOperator);
        b.Field("_storyDB", &SetVariable::_storyDB);
        // These five keys sit directly on the command and fill `legacy`. Operand keys of the same
        // names inside the "data" of "anyVar" are read by the pair's own FieldValue, so an
        // "integerData" beside "anyVar" does not end up in anyVar.
        b.Field("variable", &SetVariable::legacy, &SetVariable::Legacy::variable);
        b.Field("booleanData", &SetVariable::legacy, &SetVariable::Legacy::booleanData);
        b.Field("integerData", &SetVariable::legacy, &SetVariable::Legacy::integerData);
        b.Field("floatData", &SetVariable::legacy, &SetVariable::Legacy::floatData);
        b.Field("stringData", &SetVariable::legacy, &SetVariable::Legacy::stringData);
    }
    {
        auto b = RegisterCommand<Comment>(registry, "Comment");
        b.Field("commenterName", &Comment::commenterName);
        b.Field("commentText", &Comment::commentText);
    }
    {
        auto b = RegisterCommand<Label>(registry, "Label");
        b.Field("key", &Label::key);
    }
    {
        auto b = RegisterCommand<Jump>(registry, "Jump");
        // The underscore is part of the key in the document, here as in "_duration" and
        // "_storyDB"; dropping it would leave the field unread.
        b.Field("_targetLabel", &Jump::_targetLabel);
    }
    {
        auto b = RegisterCommand<Wait>(registry, "Wait");
        b.Field("_duration", &Wait::_duration);
    }
    {
        auto b = RegisterCommand<WaitFrames>(registry, "WaitFrames");
        b.Field("frameCount", &WaitFrames::frameCount);
    }
    RegisterCommand<Stop>(registry, "Stop");
    {
        auto b = RegisterCommand<StopBlock>(registry, "StopBlock");
        b.Field("flowchart", &StopBlock::flowchart);
        b.Field("blockName", &StopBlock::blockName);
        // A name read from a variable, or of another flowchart's block, is known only at play.
        NamesBlocks(b, "blockName", [](const StopBlock& c) {
            // Gives a name only when it can be known from the document: with no flowchart set, no
            // ref and the literal "Intro", the result is a list holding "Intro". If a flowchart or
            // a ref is set, the list is empty, whatever the literal says.
            return c.flowchart || c.blockName.ref ? std::vector<std::string>() : std::vector{c.blockName.val};
        });
    }
    {
        auto b = RegisterCommand<StopFlowchart>(registry, "StopFlowchart");
        b.Field("stopParentFlowchart", &StopFlowchart::stopParentFlowchart);
        b.Field("targetFlowcharts", &StopFlowchart::targetFlowcharts);
    }
    {
        auto b = RegisterCommand<DebugLog>(registry, "DebugLog");
        b.Field("logType", &DebugLog::logType);
        b.Field("logMessage", &DebugLog::logMessage);
    }
    {
        auto b = RegisterCommand<RandomInteger>(registry, "RandomInteger");
        b.Field("variable", &RandomInteger::variable);
        b.Field("minValue", &RandomInteger::minValue);
        b.Field("maxValue", &RandomInteger::maxValue);
    }
    {
        auto b = RegisterCommand<RandomFloat>(registry, "RandomFloat");
        b.Field("variable", &RandomFloat::variable);
        b.Field("minValue", &RandomFloat::minValue);
        b.Field("maxValue", &RandomFloat::maxValue);
    }
    {
        auto b = RegisterCommand<SetText>(registry, "SetText");
        b.Field("targetTextObject", &SetText::targetTextObject);
        b.Field("text", &SetText::text);
        b.Field("description", &SetText::description);
    }
    {
        auto b = RegisterCommand<Clamp>(registry, "Clamp");
        // outValue is named through MathCommand, which Clamp shares with the other maths commands
        // down to Pow. ToInt names its outValue through its own class.
        b.Field("outValue", &MathCommand::outValue);
        b.Field("mode", &Clamp::mode);
        b.Field("lower", &Clamp::lower);
        b.Field("upper", &Clamp::upper);
        b.Field("value", &Clamp::value);
    }
    {
        auto b = RegisterCommand<Lerp>(registry, "Lerp");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("a", &Lerp::a);
        // The `b` before the dot is the builder of this scope; the quoted key and Lerp::b belong
        // to the command and have nothing to do with it.
        b.Field("b", &Lerp::b);
        b.Field("percentage", &Lerp::percentage);
    }
    {
        auto b = RegisterCommand<InvLerp>(registry, "InvLerp");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("a", &InvLerp::a);
        b.Field("b", &InvLerp::b);
        b.Field("value", &InvLerp::value);
        b.Field("clampResult", &InvLerp::clampResult);
    }
    {
        auto b = RegisterCommand<Map>(registry, "Map");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("initialRangeLower", &Map::initialRangeLower);
        b.Field("initialRangeUpper", &Map::initialRangeUpper);
        b.Field("value", &Map::value);
        b.Field("newRangeLower", &Map::newRangeLower);
        b.Field("newRangeUpper", &Map::newRangeUpper);
    }
    {
        auto b = RegisterCommand<MinMax>(registry, "MinMax");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("function", &MinMax::function);
        b.Field("inLHSValue", &MinMax::inLHSValue);
        b.Field("inRHSValue", &MinMax::inRHSValue);
    }
    {
        auto b = RegisterCommand<Pow>(registry, "Pow");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("baseValue", &Pow::baseValue);
        b.Field("exponentValue", &Pow::exponentValue);
    }
    {
        auto b = RegisterCommand<ToInt>(registry, "ToInt");
        b.Field("function", &ToInt::function);
        b.Field("inValue", &ToInt::inValue);
        b.Field("outValue", &ToInt::outValue);
    }
    // Registered with no fields here, so this function binds no document key to the manager.
    registry.Register<QuillonManager>("QuillonManager");
    registry.Register<GameStarted>("GameStarted").Ref("parentBlock", &GameStarted::parentBlock);
    // Framework commands this build gives no behaviour play as stand-ins that keep their fields, and
    // their item ids stay what the document says (save points refer to them). Any other unknown type
    // (a misspelt command among them) is an error of its document, not a silent do-nothing.
    registry.SetFallback(
        "Command", [](engine::Object& object, const std::string& type, const Json& fields) -> engine::Component& {
            // The name is tested before anything is added to the object, so an unknown type throws
            // without leaving a component behind.
            if (!PlaceholderCommand::IsFrameworkName(type))
                throw std::runtime_error("unknown command type \"" + type + "\"");
            // Both arms are cast to Command&, so the id and the level below are set in one place
            // for either kind of placeholder.
            Command& standIn = PlaceholderCommand::IsFrameworkCondition(type)
                                   ? static_cast<Command&>(object.Add<PlaceholderCondition>(type, fields))
                                   : static_cast<Command&>(object.Add<PlaceholderCommand>(type, fields));
            // Read by hand, since the placeholder receives its fields as raw JSON and not through
            // registered members. Only a JSON integer is taken: 12 sets the id, while 12.5, "12"
            // or a missing key leaves the placeholder's initial one.
            if (fields.contains("itemId") && fields["itemId"].is_number_integer())
                standIn.itemId = fields["itemId"].get<int>();
            // The level counts even for a command that does nothing, because conditions find their
            // End by level. Inside an If on level 1, a placeholder left on level 0 would make
            // MatchingEnd give up with -1 before it reached the End.
            if (fields.contains("indentLevel") && fields["indentLevel"].is_number_integer())
                standIn.indentLevel = fields["indentLevel"].get<int>();
            return standIn;
        });
}

} // namespace Quillon
