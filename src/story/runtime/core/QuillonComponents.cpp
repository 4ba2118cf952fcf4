/*
 * Builds the table that turns documents into story components and back. The first half holds the
 * converters: ReadValue and WriteValue choose a JSON form from the member's C++ type, and
 * ReadPair, WriteData and the choice functions handle the nested records. Member binds a class
 * member to a field name through that pair of converters. RegisterQuillonComponents then lists the
 * types with their fields, calls RegisterSmallCommands for the rest and ends with the fallback for
 * unknown commands. Reader and writer must change together, or a document that is written will not
 * read back the same.
 */
#include "story/runtime/core/QuillonComponents.h"

#include <stdexcept>
#include <type_traits>

#include "engine/Sprite.h"
#include "shell/widgets/SwitchUIObject.h"
#include "story/assets/StoryAsset.h"
#include "story/assets/StoryDB.h"
#include "story/assets/CharacterDialogElements.h"
#include "story/runtime/core/Block.h"
#include "story/runtime/core/Call.h"
#include "story/runtime/say/Character.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/core/Else.h"
#include "story/runtime/core/End.h"
#include "story/runtime/episode/Episode.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/episode/SeriesEnd.h"
#include "story/runtime/core/VariablePref.h"
#include "story/assets/Cover.h"
#include "story/runtime/core/Flowchart.h"
#include "story/runtime/commands/LoadVariablesCommand.h"
#include "story/runtime/commands/SaveVariablesCommand.h"
#include "story/runtime/commands/SmallCommandComponents.h"
#include "story/runtime/core/FrameworkCommands.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/choices/MenuTimer.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/choices/OptionButton.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"
#include "story/assets/StoryAsset.h"
#include "shell/widgets/CoinsPanel.h"
#include "story/runtime/say/Notification.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/core/QuillonManager.h"
#include "story/runtime/episode/GameManager.h"
#include "story/runtime/core/GameStarted.h"
#include "story/runtime/episode/OldSeries.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/Writer.h"
#include "story/runtime/core/SetVariable.h"
#include "story/runtime/audio/StopAmbiance.h"
#include "story/runtime/audio/StopMusic.h"
#include "story/runtime/audio/StopSound.h"
#include "story/runtime/audio/StorySoundVolumeCommand.h"
#include "story/runtime/core/VariableCondition.h"
#include "story/runtime/core/CommandRegistration.h"

namespace Quillon {
namespace {

using engine::Json;
using engine::ReadContext;
using engine::WriteContext;

// ---- field values: one reader and one writer per kind of member ----

template <class T>
struct IsHandle : std::false_type {};
// Lets the converters recognise a handle to any target type, so a new handle type needs no branch
// of its own.
template <class R>
struct IsHandle<engine::Handle<R>> : std::true_type {};
template <class T>
struct IsOperand : std::false_type {};
template <class V>
struct IsOperand<OperandData<V>> : std::true_type {};

// Turns a reference in the document into a handle. Objects and components are looked up by
// different calls, hence the split on R. A reference that finds nothing gives an empty handle and
// not an error, so whoever uses the handle has to check it.
template <class R>
engine::Handle<R> Resolve(const Json& v, ReadContext& ctx) {
    if constexpr (std::is_same_v<R, engine::Object>) {
        auto* o = ctx.ResolveObject(v);
        return o ? o->GetHandle() : engine::Handle<engine::Object>();
    } else {
        auto* c = ctx.template ResolveComponentAs<R>(v);
        return c ? c->template GetHandle<R>() : engine::Handle<R>();
    }
}

// Declared ahead because the converters call each other: an operand record is read by the
// template, and the template reads variable pairs, which hold operand records.
template <class M>
void ReadValue(M& member, const Json& v, ReadContext& ctx);
template <class M>
Json WriteValue(const M& member, WriteContext& ctx);

// A plain overload beside the template. ReadPair's call with a VariableData picks this one, since
// a non-template wins over an equally good template; without it the call would fall through to the
// plain JSON conversion at the end of the template.
void ReadValue(VariableData& data, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) throw std::runtime_error("operand data is a JSON object");
    // Cleared first, so a kind the document leaves out returns to its default. WriteData relies on
    // this when it omits unchanged kinds.
    data = {};
    // The explicit template argument binds the member as its OperandData base, the same form
    // WriteData uses for its comparison.
    if (v.contains("booleanData")) ReadValue<OperandData<BooleanVariable>>(data.booleanData, v["booleanData"], ctx);
    if (v.contains("integerData")) ReadValue<OperandData<IntegerVariable>>(data.integerData, v["integerData"], ctx);
    if (v.contains("floatData")) ReadValue<OperandData<FloatVariable>>(data.floatData, v["floatData"], ctx);
    if (v.contains("stringData")) ReadValue<OperandData<StringVariable>>(data.stringData, v["stringData"], ctx);
    if (v.contains("gameObjectData")) ReadValue<OperandData<GameObjectVariable>>(data.gameObjectData, v["gameObjectData"], ctx);
}

// Only the operand kinds that hold something are written.
Json WriteData(const VariableData& data, WriteContext& ctx) {
    Json j = Json::object();
    auto put = [&](const char* name, const auto& operand, const auto& fresh) {
        // The cast gives the operand the same static type as the fresh one, so both go through the
        // same writer and their JSON can be compared directly.
        Json w = WriteValue(static_cast<const std::decay_t<decltype(fresh)>&>(operand), ctx);
        // An operand is left out when its JSON equals that of a default one. With a default
        // integer of 0 and no link, a literal 5 is written, while a literal 0 is dropped and comes
        // back as 0 through the reset on reading.
        if (w != WriteValue(fresh, ctx)) j[name] = std::move(w);
    };
    put("booleanData", data.booleanData, OperandData<BooleanVariable>{});
    put("integerData", data.integerData, OperandData<IntegerVariable>{});
    put("floatData", data.floatData, OperandData<FloatVariable>{});
    put("stringData", data.stringData, OperandData<StringVariable>{});
    put("gameObjectData", data.gameObjectData, OperandData<GameObjectVariable>{});
    return j;
}

// Replaces the whole pair: a missing "variable" leaves an empty handle and a missing "data" leaves
// default operands, whatever the pair held before. A value that is not an object throws before the
// pair is touched.
void ReadPair(AnyVariableAndDataPair& pair, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) throw std::runtime_error("a variable pair is a JSON object");
    pair = {};
    // Resolved as the base Variable, because the concrete kind is not known here. It is found
    // later by casting, when the pair is compared or set.
    if (v.contains("variable")) pair.variable = Resolve<Variable>(v["variable"], ctx);
    if (v.contains("data")) ReadValue(pair.data, v["data"], ctx);
}

Json WritePair(const AnyVariableAndDataPair& pair, WriteContext& ctx) {
    Json j = Json::object();
    // Written even when no variable is set, so the key is present in each written pair; "data"
    // appears only when some operand differs from its default.
    j["variable"] = ctx.RefTo(static_cast<const engine::Component*>(pair.variable.Get()));
    Json data = WriteData(pair.data, ctx);
    if (!data.empty()) j["data"] = std::move(data);
    return j;
}

template <class M>
void ReadValue(M& member, const Json& v, ReadContext& ctx) {
    // The branches are chosen at compile time from the member's type, and the last one takes
    // whatever is left. A type that needs its own form must get a branch before that one, here and
    // in WriteValue.
    if constexpr (IsHandle<M>::value) {
        // The expression inside decltype is never run; it only names the handle's target type, so
        // an empty handle is no problem.
        member = Resolve<std::remove_cvref_t<decltype(*member.Get())>>(v, ctx);
    } else if constexpr (std::is_base_of_v<OperandData<BooleanVariable>, M> || std::is_base_of_v<OperandData<IntegerVariable>, M> ||
                         std::is_base_of_v<OperandData<FloatVariable>, M> || std::is_base_of_v<OperandData<StringVariable>, M> ||
                         std::is_base_of_v<OperandData<GameObjectVariable>, M>) {
        using V = std::remove_cvref_t<decltype(*member.ref.Get())>;
        // The base-class test accepts OperandData itself and records derived from it, so members
        // declared with a derived operand type land here too.
        if (!v.is_object()) throw std::runtime_error("an operand is a JSON object with \"ref\" and \"val\"");
        // Link and literal are read independently, and a missing one is reset. For an integer
        // operand, {"val": 5} gives an empty link and the literal 5, even if the member had a link
        // before.
        member.ref = v.contains("ref") ? Resolve<V>(v["ref"], ctx) : engine::Handle<V>();
        if constexpr (std::is_same_v<V, GameObjectVariable>)
            member.val = v.contains("val") ? Resolve<engine::Object>(v["val"], ctx) : engine::Handle<engine::Object>();
        else
            member.val = v.contains("val") ? v["val"].get<typename V::ValueType>() : typename V::ValueType{};
    } else if constexpr (std::is_same_v<M, AnyVariableAndDataPair>) {
        ReadPair(member, v, ctx);
    } else if constexpr (std::is_same_v<M, std::vector<ConditionExpression>>) {
        // The shape is checked before the old list is cleared, so a value that is not a list
        // leaves the member as it was. A bad element further on throws after the clear and leaves
        // the conditions read up to then.
        if (!v.is_array()) throw std::runtime_error("conditions are a list");
        member.clear();
        for (const auto& e : v) {
            if (!e.is_object()) throw std::runtime_error("a condition is a JSON object");
            ConditionExpression expression;
            // Stored as the enum's number, with 0 when the key is missing. The cast does not check
            // the range.
            expression.compareOperator = static_cast<CompareOperator>(e.value("compareOperator", 0));
            if (e.contains("anyVar")) ReadPair(expression.anyVar, e["anyVar"], ctx);
            // Missing means empty, which matches the writer: it leaves the key out when the text
            // is empty.
            expression._asset = e.value("_asset", std::string());
            member.push_back(std::move(expression));
        }
    } else if constexpr (std::is_same_v<M, std::vector<engine::Handle<Variable>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Block>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Command>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Flowchart>>>) {
        // Handle lists are accepted for the four element types named in the condition. A list of
        // another handle type needs adding there and in the matching condition of WriteValue.
        if (!v.is_array()) throw std::runtime_error("expected a list of references");
        member.clear();
        // A reference that does not resolve is still added, as an empty handle, so the list keeps
        // the document's length and order. The call to front() sits inside decltype and is never
        // run, which is why the list may be empty at this point.
        for (const auto& ref : v) member.push_back(Resolve<std::remove_cvref_t<decltype(*member.front().Get())>>(ref, ctx));
    } else if constexpr (std::is_same_v<M, std::shared_ptr<engine::Sprite>>) {
        // Null in the document means no picture; otherwise the value is the asset key to load.
        member = v.is_null() ? nullptr : ctx.Assets().Load<engine::Sprite>(v.get<std::string>());
    } else if constexpr (std::is_enum_v<M>) {
        // Enum members travel as plain numbers without a range check, so reordering an enum
        // changes what stored documents mean.
        member = static_cast<M>(v.get<int>());
    } else {
        // Everything else relies on the JSON type's own conversion to M, and a member type without
        // one does not compile.
        member = v.get<M>();
    }
}

// The mirror of ReadValue, with its branches in the same order, so that each form written here has
// a reader above.
template <class M>
Json WriteValue(const M& member, WriteContext& ctx) {
    if constexpr (IsHandle<M>::value) {
        using R = std::remove_cvref_t<decltype(*member.Get())>;
        // Objects and components are referenced in different ways. The cast to the base component
        // gives one form for all component types, and an empty handle passes a null pointer on.
        if constexpr (std::is_same_v<R, engine::Object>) return ctx.RefTo(member.Get());
        else return ctx.RefTo(static_cast<const engine::Component*>(member.Get()));
    } else if constexpr (std::is_base_of_v<OperandData<BooleanVariable>, M> || std::is_base_of_v<OperandData<IntegerVariable>, M> ||
                         std::is_base_of_v<OperandData<FloatVariable>, M> || std::is_base_of_v<OperandData<StringVariable>, M> ||
                         std::is_base_of_v<OperandData<GameObjectVariable>, M>) {
        // Both parts are written even at their defaults. WriteData depends on this fixed shape
        // when it compares an operand with a fresh one.
        Json j = Json::object();
        j["ref"] = WriteValue(member.ref, ctx);
        j["val"] = WriteValue(member.val, ctx);
        return j;
    } else if constexpr (std::is_same_v<M, AnyVariableAndDataPair>) {
        return WritePair(member, ctx);
    } else if constexpr (std::is_same_v<M, std::vector<ConditionExpression>>) {
        Json list = Json::array();
        for (const auto& e : member) {
            Json j = Json::object();
            // Written even when it is 0, although the reader would assume 0 for a missing key.
            j["compareOperator"] = static_cast<int>(e.compareOperator);
            j["anyVar"] = WritePair(e.anyVar, ctx);
            if (!e._asset.empty()) j["_asset"] = e._asset;
            list.push_back(std::move(j));
        }
        return list;
    } else if constexpr (std::is_same_v<M, std::vector<engine::Handle<Variable>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Block>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Command>>> ||
                         std::is_same_v<M, std::vector<engine::Handle<Flowchart>>>) {
        Json list = Json::array();
        // Empty handles are written as well, so the positions in the list survive a round trip.
        for (const auto& h : member) list.push_back(ctx.RefTo(static_cast<const engine::Component*>(h.Get())));
        return list;
    } else if constexpr (std::is_same_v<M, std::shared_ptr<engine::Sprite>>) {
        return ctx.AssetKey(member);
    } else if constexpr (std::is_enum_v<M>) {
        return static_cast<int>(member);
    } else {
        return Json(member);
    }
}

// Adds a member, declared on T or one of its bases, as a field.
template <class T, class C, class M>
void Member(engine::TypeBuilder<T>& builder, const std::string& name, M C::*member) {
    // C is deduced on its own, apart from T, because a pointer to an inherited member has the
    // base's type: &Variable::scope belongs to Variable even while the builder is for
    // IntegerVariable. The assertion turns a member of an unrelated class into a clear compile
    // error.
    static_assert(std::is_base_of_v<C, T>);
    // The lambdas capture only the member pointer, by value, so they do not depend on the builder
    // staying alive.
    builder.Custom(
        name, [member](T& c, const Json& v, ReadContext& ctx) { ReadValue(c.*member, v, ctx); },
        [member](const T& c, WriteContext& ctx) { return WriteValue(c.*member, ctx); });
}

// ---- choice options: items by asset key, effects with their variable pair ----

std::shared_ptr<StoryAsset> ReadAsset(const Json& v, ReadContext& ctx) {
    // Null is a valid way to say that there is no item. Another type that is not a string throws,
    // so a wrongly written reference is not taken for an empty one.
    if (v.is_null()) return nullptr;
    if (!v.is_string()) throw std::runtime_error("an item is named by its asset key");
    return ctx.Assets().Load<StoryAsset>(v.get<std::string>());
}

std::vector<Choice> ReadChoices(const Json& v, ReadContext& ctx) {
    if (!v.is_array()) throw std::runtime_error("choices are a list");
    // Filled apart from the component and returned whole: if any choice throws, the component's
    // old list is still complete.
    std::vector<Choice> list;
    for (const auto& e : v) {
        if (!e.is_object()) throw std::runtime_error("a choice is a JSON object");
        Choice choice;
        // Missing texts become empty strings, so an option without a "nextBlock" is accepted here
        // and has an empty block name.
        choice.nextBlock = e.value("nextBlock", std::string());
        choice.ChoiceKey = e.value("ChoiceKey", std::string());
        if (e.contains("asset")) choice.asset = ReadAsset(e["asset"], ctx);
        if (e.contains("affectedVariables")) {
            // The key may be absent, which means no effects, but when present it has to be a list.
            if (!e["affectedVariables"].is_array()) throw std::runtime_error("affectedVariables is a list");
            for (const auto& a : e["affectedVariables"]) {
                if (!a.is_object()) throw std::runtime_error("an affected variable is a JSON object");
                AffectedVariable effect;
                // An effect can carry an item, a variable pair or both. Each is optional and read
                // by itself; nothing here insists on one of them.
                if (a.contains("variableasset")) effect.variableasset = ReadAsset(a["variableasset"], ctx);
                // A missing operator becomes the enum's value 0 and a missing amount becomes 0.
                // The pair below has operands of its own, separate from this amount.
                effect.setOperator = static_cast<SetOperator>(a.value("setOperator", 0));
                effect.variableValue = a.value("variableValue", 0);
                // The spelling of this key belongs to the document format and has to match
                // WriteChoices exactly.
                if (a.contains("varibles")) ReadPair(effect.varibles, a["varibles"], ctx);
                choice.affectedVariables.push_back(std::move(effect));
            }
        }
        list.push_back(std::move(choice));
    }
    return list;
}

// Writes every key of a choice and of its effects, even empty ones, where the reader also accepts
// missing keys. An option without effects therefore gets an empty list and reads back the same.
Json WriteChoices(const std::vector<Choice>& list, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& choice : list) {
        Json e = Json::object();
        e["nextBlock"] = choice.nextBlock;
        e["ChoiceKey"] = choice.ChoiceKey;
        // Items are stored by asset key and not by content, the form ReadAsset expects.
        e["asset"] = ctx.AssetKey(choice.asset);
        Json effects = Json::array();
        for (const auto& effect : choice.affectedVariables) {
            Json a = Json::object();
            a["variableasset"] = ctx.AssetKey(effect.variableasset);
            a["setOperator"] = static_cast<int>(effect.setOperator);
            a["variableValue"] = effect.variableValue;
            a["varibles"] = WritePair(effect.varibles, ctx);
            effects.push_back(std::move(a));
        }
        e["affectedVariables"] = std::move(effects);
        out.push_back(std::move(e));
    }
    return out;
}

// Binds a list of choices under the fixed field name "choices". Unlike Member, it takes T from
// both the builder and the member pointer, so the list must be declared on T itself; an inherited
// one would not compile.
template <class T>
void ChoicesMember(engine::TypeBuilder<T>& builder, std::vector<Choice> T::*member) {
    builder.Custom(
        "choices", [member](T& c, const Json& v, ReadContext& ctx) { c.*member = ReadChoices(v, ctx); },
        [member](const T& c, WriteContext& ctx) { return WriteChoices(c.*member, ctx); });
}

// Scope and key come from the Variable base and only the value has a type of its own, so one
// template serves all variable kinds. T has to offer a member named value that ReadValue can
// handle.
template <class T>
void RegisterVariable(engine::ComponentRegistry& registry, const std::string& name) {
    auto builder = registry.Register<T>(name);
    builder.Base("Variable");
    Member(builder, "scope", &Variable::scope);
    Member(builder, "key", &Variable::key);
    Member(builder, "value", &T::value);
}

// The fields all belong to VariableCondition, so If and ElseIf share one table and a new condition
// field is added once for both. A single comparison (compareOperator with anyVar) is stored beside
// the list of conditions, and both are read.
template <class T>
void RegisterVariableCondition(engine::ComponentRegistry& registry, const std::string& name) {
    auto b = RegisterCommand<T>(registry, name);
    Member(b, "anyOrAllConditions", &VariableCondition::anyOrAllConditions);
    Member(b, "conditions", &VariableCondition::conditions);
    Member(b, "compareOperator", &VariableCondition::compareOperator);
    Member(b, "anyVar", &VariableCondition::anyVar);
}

} // namespace

// Fills the given registry with the framework's types. Field names are matched as text against
// documents, so they stay fixed even when their spelling or capitals look irregular. Commands go
// through RegisterCommand and receive the common fields and the "Command" base; other components
// use Register and list all that they store.
void RegisterQuillonComponents(engine::ComponentRegistry& registry) {
    {
        auto b = registry.Register<Flowchart>("Flowchart");
        Member(b, "variables", &Flowchart::variables);
        Member(b, "description", &Flowchart::description);
        Member(b, "localizationId", &Flowchart::localizationId);
        Member(b, "version", &Flowchart::version);
        Member(b, "selectedBlocks", &Flowchart::selectedBlocks);
        Member(b, "selectedCommands", &Flowchart::selectedCommands);
    }
    {
        auto b = registry.Register<Block>("Block");
        // A block is not a command, so its item id has to be listed here; RegisterCommand adds one
        // only for commands.
        Member(b, "itemId", &Block::itemId);
        Member(b, "blockName", &Block::blockName);
        Member(b, "description", &Block::description);
        Member(b, "commandList", &Block::commandList);
    }
    // These five kinds recur as the operand kinds. A new kind also needs an entry in the
    // VariableData converters, in the base-class tests of ReadValue and WriteValue, and in the
    // cast chain that compares and sets variables; without the last, setting it throws.
    RegisterVariable<BooleanVariable>(registry, "BooleanVariable");
    RegisterVariable<IntegerVariable>(registry, "IntegerVariable");
    RegisterVariable<FloatVariable>(registry, "FloatVariable");
    RegisterVariable<StringVariable>(registry, "StringVariable");
    RegisterVariable<GameObjectVariable>(registry, "GameObjectVariable");

    RegisterVariableCondition<If>(registry, "If");
    RegisterVariableCondition<ElseIf>(registry, "ElseIf");
    // Else and End have no fields of their own; the common command fields, indent level included,
    // are all that is stored.
    RegisterCommand<Else>(registry, "Else");
    RegisterCommand<End>(registry, "End");
    {
        auto b = RegisterCommand<Call>(registry, "Call");
        Member(b, "targetFlowchart", &Call::targetFlowchart);
        Member(b, "targetBlock", &Call::targetBlock);
        Member(b, "startLabel", &Call::startLabel);
        Member(b, "startIndex", &Call::startIndex);
        Member(b, "callMode", &Call::callMode);
    }
    {
        // Two forms of target are kept side by side: anyVar, which carries its operands inside,
        // and a separate variable with one operand field per kind. The separate form has no
        // operand for objects, so an object value can only be stored through anyVar.
        auto b = RegisterCommand<SetVariable>(registry, "SetVariable");
        Member(b, "anyVar", &SetVariable::anyVar);
        Member(b, "setOperator", &SetVariable::setOperator);
        Member(b, "_storyDB", &SetVariable::_storyDB);
        Member(b, "variable", &SetVariable::variable);
        Member(b, "booleanData", &SetVariable::booleanData);
        Member(b, "integerData", &SetVariable::integerData);
        Member(b, "floatData", &SetVariable::floatData);
        Member(b, "stringData", &SetVariable::stringData);
    }
    {
        auto b = RegisterCommand<Comment>(registry, "Comment");
        Member(b, "commenterName", &Comment::commenterName);
        Member(b, "commentText", &Comment::commentText);
    }
    {
        auto b = RegisterCommand<Label>(registry, "Label");
        // The field "key" here belongs to Label and has nothing to do with the "key" of variables;
        // field names only need to be unique within a type.
        Member(b, "key", &Label::key);
    }
    {
        auto b = RegisterCommand<Jump>(registry, "Jump");
        Member(b, "_targetLabel", &Jump::_targetLabel);
    }
    {
        auto b = RegisterCommand<Wait>(registry, "Wait");
        Member(b, "_duration", &Wait::_duration);
    }
    {
        auto b = RegisterCommand<WaitFrames>(registry, "WaitFrames");
        Member(b, "frameCount", &WaitFrames::frameCount);
    }
    RegisterCommand<Stop>(registry, "Stop");
    {
        auto b = RegisterCommand<StopBlock>(registry, "StopBlock");
        Member(b, "flowchart", &StopBlock::flowchart);
        Member(b, "blockName", &StopBlock::blockName);
    }
    {
        // The targets form a list, where StopBlock above names a single flowchart.
        auto b = RegisterCommand<StopFlowchart>(registry, "StopFlowchart");
        Member(b, "stopParentFlowchart", &StopFlowchart::stopParentFlowchart);
        Member(b, "targetFlowcharts", &StopFlowchart::targetFlowcharts);
    }
    {
        auto b = RegisterCommand<DebugLog>(registry, "DebugLog");
        Member(b, "logType", &DebugLog::logType);
        Member(b, "logMessage", &DebugLog::logMessage);
    }
    {
        auto b = RegisterCommand<RandomInteger>(registry, "RandomInteger");
        Member(b, "variable", &RandomInteger::variable);
        Member(b, "minValue", &RandomInteger::minValue);
        Member(b, "maxValue", &RandomInteger::maxValue);
    }
    {
        auto b = RegisterCommand<RandomFloat>(registry, "RandomFloat");
        Member(b, "variable", &RandomFloat::variable);
        Member(b, "minValue", &RandomFloat::minValue);
        Member(b, "maxValue", &RandomFloat::maxValue);
    }
    {
        auto b = RegisterCommand<SetText>(registry, "SetText");
        Member(b, "targetTextObject", &SetText::targetTextObject);
        Member(b, "text", &SetText::text);
        Member(b, "description", &SetText::description);
    }
    {
        auto b = RegisterCommand<Clamp>(registry, "Clamp");
        // The result is declared on the MathCommand base, so the pointer names that class; the
        // base check in Member allows it. The other math commands down to Pow do the same.
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "mode", &Clamp::mode);
        Member(b, "lower", &Clamp::lower);
        Member(b, "upper", &Clamp::upper);
        Member(b, "value", &Clamp::value);
    }
    {
        auto b = RegisterCommand<Lerp>(registry, "Lerp");
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "a", &Lerp::a);
        Member(b, "b", &Lerp::b);
        Member(b, "percentage", &Lerp::percentage);
    }
    {
        auto b = RegisterCommand<InvLerp>(registry, "InvLerp");
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "a", &InvLerp::a);
        Member(b, "b", &InvLerp::b);
        Member(b, "value", &InvLerp::value);
        Member(b, "clampResult", &InvLerp::clampResult);
    }
    {
        auto b = RegisterCommand<Map>(registry, "Map");
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "initialRangeLower", &Map::initialRangeLower);
        Member(b, "initialRangeUpper", &Map::initialRangeUpper);
        Member(b, "value", &Map::value);
        Member(b, "newRangeLower", &Map::newRangeLower);
        Member(b, "newRangeUpper", &Map::newRangeUpper);
    }
    {
        auto b = RegisterCommand<MinMax>(registry, "MinMax");
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "function", &MinMax::function);
        Member(b, "inLHSValue", &MinMax::inLHSValue);
        Member(b, "inRHSValue", &MinMax::inRHSValue);
    }
    {
        auto b = RegisterCommand<Pow>(registry, "Pow");
        Member(b, "outValue", &MathCommand::outValue);
        Member(b, "baseValue", &Pow::baseValue);
        Member(b, "exponentValue", &Pow::exponentValue);
    }
    {
        // The result is named through ToInt here and not through MathCommand as in the commands
        // above.
        auto b = RegisterCommand<ToInt>(registry, "ToInt");
        Member(b, "function", &ToInt::function);
        Member(b, "inValue", &ToInt::inValue);
        Member(b, "outValue", &ToInt::outValue);
    }
    {
        // A plain component: it gets no item id and no indent level, and save points cannot refer
        // to it through one.
        auto b = registry.Register<NotificationPanel>("NotificationPanel");
        Member(b, "countdown", &NotificationPanel::countdown);
        Member(b, "infoNotification", &NotificationPanel::infoNotification);
        Member(b, "statNotification", &NotificationPanel::statNotification);
    }
    {
        auto b = registry.Register<Notification>("Notification");
        Member(b, "note", &Notification::note);
        Member(b, "statCounter", &Notification::statCounter);
        Member(b, "icon", &Notification::icon);
        Member(b, "m_fadeDuration", &Notification::m_fadeDuration);
        Member(b, "alpha", &Notification::alpha);
    }
    {
        // The options sit in a nested list with its own converters, so they go through
        // ChoicesMember; the other fields use the general ones.
        auto b = RegisterCommand<ChoiceMenuCommand>(registry, "ChoiceMenuCommand");
        ChoicesMember(b, &ChoiceMenuCommand::choices);
        Member(b, "affectedBodySlot", &ChoiceMenuCommand::affectedBodySlot);
        Member(b, "SetclothImage", &ChoiceMenuCommand::SetclothImage);
        Member(b, "SetAssecccoryImage", &ChoiceMenuCommand::SetAssecccoryImage);
        Member(b, "SetHairImage", &ChoiceMenuCommand::SetHairImage);
        Member(b, "Character", &ChoiceMenuCommand::Character);
        Member(b, "duration", &ChoiceMenuCommand::duration);
        // Goes through the builder's own Field, so ReadValue and WriteValue have no say in how the
        // colour is stored. SeriesEnd treats its colour the same way.
        b.Field("fadeColor", &ChoiceMenuCommand::fadeColor);
        Member(b, "Overlay", &ChoiceMenuCommand::Overlay);
        Member(b, "Element", &ChoiceMenuCommand::Element);
        Member(b, "varible", &ChoiceMenuCommand::varible);
    }
    {
        // Several fields, such as choices, affectedBodySlot and varible, have the same names as in
        // ChoiceMenuCommand but are separate members: the menu's stored values are read from its
        // own entry.
        auto b = registry.Register<ChoiceMenu>("ChoiceMenu");
        Member(b, "Particle", &ChoiceMenu::Particle);
        Member(b, "choiceCommand", &ChoiceMenu::choiceCommand);
        Member(b, "storyDB", &ChoiceMenu::storyDB);
        ChoicesMember(b, &ChoiceMenu::choices);
        Member(b, "affectedBodySlot", &ChoiceMenu::affectedBodySlot);
        Member(b, "choiceLabel", &ChoiceMenu::choiceLabel);
        Member(b, "submitButtonText", &ChoiceMenu::submitButtonText);
        Member(b, "coinText", &ChoiceMenu::coinText);
        Member(b, "priceText", &ChoiceMenu::priceText);
        Member(b, "CoinAnim", &ChoiceMenu::CoinAnim);
        Member(b, "submitButton", &ChoiceMenu::submitButton);
        Member(b, "leftButton", &ChoiceMenu::leftButton);
        Member(b, "rightButton", &ChoiceMenu::rightButton);
        Member(b, "eyeButton", &ChoiceMenu::eyeButton);
        Member(b, "UIPanel", &ChoiceMenu::UIPanel);
        Member(b, "characterImages", &ChoiceMenu::characterImages);
        Member(b, "characterHair", &ChoiceMenu::characterHair);
        Member(b, "emoImage", &ChoiceMenu::emoImage);
        Member(b, "clothImage", &ChoiceMenu::clothImage);
        Member(b, "choiceImage", &ChoiceMenu::choiceImage);
        Member(b, "coinImage", &ChoiceMenu::coinImage);
        Member(b, "characterJewelry", &ChoiceMenu::characterJewelry);
        Member(b, "roomImage", &ChoiceMenu::roomImage);
        Member(b, "characterImage", &ChoiceMenu::characterImage);
        Member(b, "tc", &ChoiceMenu::tc);
        Member(b, "fwm", &ChoiceMenu::fwm);
        Member(b, "targetBlock", &ChoiceMenu::targetBlock);
        Member(b, "_timerAnim", &ChoiceMenu::_timerAnim);
        Member(b, "_delay", &ChoiceMenu::_delay);
        Member(b, "element", &ChoiceMenu::element);
        Member(b, "varible", &ChoiceMenu::varible);
    }
    {
        auto b = RegisterCommand<Menu>(registry, "Menu");
        Member(b, "text", &Menu::text);
        Member(b, "price", &Menu::price);
        // Distinct from "price" above: names are case-sensitive, and this one is an asset while
        // the other is read by type. Merging the two would lose one of them.
        b.Asset("Price", &Menu::Price);
        Member(b, "description", &Menu::description);
        Member(b, "targetBlock", &Menu::targetBlock);
        Member(b, "hideIfVisited", &Menu::hideIfVisited);
        Member(b, "interactable", &Menu::interactable);
        Member(b, "setMenuDialog", &Menu::setMenuDialog);
        Member(b, "hideThisOption", &Menu::hideThisOption);
    }
    {
        auto b = RegisterCommand<MenuTimer>(registry, "MenuTimer");
        Member(b, "_duration", &MenuTimer::_duration);
        Member(b, "index", &MenuTimer::index);
        Member(b, "targetBlock", &MenuTimer::targetBlock);
        // A separate key from "_duration". Both are read into their own members, and nothing here
        // copies one into the other.
        Member(b, "durationOLD", &MenuTimer::durationOLD);
    }
    // From here on many types use the builder's calls directly: Field for values, Ref for one
    // link, Refs for a list of links, Asset for a resource. The call must suit the member's type,
    // as these entries bypass the type-based choice made in ReadValue.
    registry.Register<MenuDialog>("MenuDialog")
        .Field("autoSelectFirstButton", &MenuDialog::autoSelectFirstButton)
        .Ref("OptionFree", &MenuDialog::OptionFree)
        .Ref("OptionPay", &MenuDialog::OptionPay)
        .Refs("cachedButtons", &MenuDialog::cachedButtons)
        .Asset("freeChoiceSprite", &MenuDialog::freeChoiceSprite)
        .Asset("paidChoiceSprite", &MenuDialog::paidChoiceSprite)
        .Field("paidTextColor", &MenuDialog::paidTextColor)
        .Field("freeTextColor", &MenuDialog::freeTextColor)
        .Ref("cachedSlider", &MenuDialog::cachedSlider)
        .Ref("countdownText", &MenuDialog::countdownText)
        .Ref("coinsPanel", &MenuDialog::coinsPanel)
        .Field("nextOptionIndex", &MenuDialog::nextOptionIndex);
    registry.Register<OptionButton>("OptionButton")
        .Ref("_back", &OptionButton::_back)
        .Ref("_textLabel", &OptionButton::_textLabel)
        .Ref("_priceLabel", &OptionButton::_priceLabel);
    {
        // Episode is a command and holds the texts; EpisodePanel below is a plain component with
        // the elements and fade settings for a display. The similar field names belong to
        // different members.
        auto b = RegisterCommand<Episode>(registry, "Episode");
        Member(b, "EpisodeNumber", &Episode::EpisodeNumber);
        Member(b, "EpisodeName", &Episode::EpisodeName);
        Member(b, "EpisodeText", &Episode::EpisodeText);
        Member(b, "description", &Episode::description);
    }
    {
        auto b = registry.Register<EpisodePanel>("EpisodePanel");
        Member(b, "fadeDuration", &EpisodePanel::fadeDuration);
        Member(b, "fadeTweenType", &EpisodePanel::fadeTweenType);
        Member(b, "numberEpisode", &EpisodePanel::numberEpisode);
        Member(b, "nameEpisode", &EpisodePanel::nameEpisode);
        Member(b, "episodeText", &EpisodePanel::episodeText);
        Member(b, "group", &EpisodePanel::group);
        Member(b, "canvasGroup", &EpisodePanel::canvasGroup);
        Member(b, "fadeWhenDone", &EpisodePanel::fadeWhenDone);
        Member(b, "targetAlpha", &EpisodePanel::targetAlpha);
        Member(b, "fadeCoolDownTimer", &EpisodePanel::fadeCoolDownTimer);
    }
    {
        auto b = RegisterCommand<SeriesEnd>(registry, "SeriesEnd");
        Member(b, "endSeriesUI", &SeriesEnd::endSeriesUI);
        Member(b, "infos", &SeriesEnd::infos);
        Member(b, "duration", &SeriesEnd::duration);
        b.Field("fadeColor", &SeriesEnd::fadeColor);
    }
    // The cover and the coin picture are assets, while content, contentAds and the menu button are
    // links within the document.
    registry.Register<EndSeriesUI>("EndSeriesUI")
        .Field("variablePref", &EndSeriesUI::variablePref)
        .Field("adsPref", &EndSeriesUI::adsPref)
        .Asset("coinsSprite", &EndSeriesUI::coinsSprite)
        .Asset("cover", &EndSeriesUI::cover)
        .Ref("content", &EndSeriesUI::content)
        .Ref("contentAds", &EndSeriesUI::contentAds)
        .Field("loadingScreenGO", &EndSeriesUI::loadingScreenGO)
        .Ref("menuButton", &EndSeriesUI::menuButton);
    registry.Register<VariablePref>("VariablePref")
        .Ref("statCounterText", &VariablePref::statCounterText)
        .Ref("statDescriptionText", &VariablePref::statDescriptionText)
        .Ref("statIcon", &VariablePref::statIcon);
    // Registered without fields, so documents can name the type but none of its members is stored.
    // GameManager and OldSeries are handled the same way.
    registry.Register<QuillonManager>("QuillonManager");
    // Portraits are a list of assets, hence Assets in the plural; the one sound effect uses Asset.
    registry.Register<Character>("Character")
        .Field("nameText", &Character::nameText)
        .Field("nameColor", &Character::nameColor)
        .Field("silhouetteId", &Character::silhouetteId)
        .Asset("soundEffect", &Character::soundEffect)
        .Assets("portraits", &Character::portraits)
        .Ref("PointMove", &Character::PointMove)
        .Field("PortraitBinded", &Character::PortraitBinded)
        .Ref("setSayDialog", &Character::setSayDialog)
        .Field("IsMirrorX", &Character::IsMirrorX);
    registry.Register<Writer>("Writer")
        .Field("writingSpeed", &Writer::writingSpeed)
        .Field("punctuationPause", &Writer::punctuationPause)
        .Field("hiddenTextColor", &Writer::hiddenTextColor)
        .Field("writeWholeWords", &Writer::writeWholeWords)
        .Field("forceRichText", &Writer::forceRichText)
        .Field("instantComplete", &Writer::instantComplete)
        .Field("doReadAheadText", &Writer::doReadAheadText)
        .Ref("targetText", &Writer::targetText);
    // The text parts are links to components and objects, so a dialog read from a document depends
    // on those links resolving; only the fade and behaviour settings are stored as values.
    registry.Register<SayDialog>("SayDialog")
        .Field("fadeDuration", &SayDialog::fadeDuration)
        .Ref("continueButton", &SayDialog::continueButton)
        .Ref("dialogCanvas", &SayDialog::dialogCanvas)
        .Ref("nameText", &SayDialog::nameText)
        .Ref("nameObject", &SayDialog::nameObject)
        .Ref("nameTextGO", &SayDialog::nameTextGO)
        .Ref("character", &SayDialog::character)
        .Ref("dialogElements", &SayDialog::dialogElements)
        .Ref("holder", &SayDialog::holder)
        .Ref("storyText", &SayDialog::storyText)
        .Ref("storyTextGO", &SayDialog::storyTextGO)
        .Ref("characterImage", &SayDialog::characterImage)
        .Field("fitTextWithImage", &SayDialog::fitTextWithImage)
        .Field("closeOtherDialogs", &SayDialog::closeOtherDialogs)
        .Ref("writer", &SayDialog::writer)
        .Ref("canvasGroup", &SayDialog::canvasGroup)
        .Field("fadeWhenDone", &SayDialog::fadeWhenDone);
    RegisterCommand<StartOrLoad>(registry, "StartOrLoad")
        .Ref("startObject", &StartOrLoad::startObject)
        .Field("StartBlock", &StartOrLoad::StartBlock)
        .Field("_ref", &StartOrLoad::_ref);
    // This command and the next are also in the list of RegisterSmallCommands called below, with
    // the same fields. Keep both places in step when a field changes.
    RegisterCommand<LoadVariablesCommand>(registry, "LoadVariablesCommand")
        .Field("VariablesToLoad", &LoadVariablesCommand::VariablesToLoad);
    RegisterCommand<SaveVariablesCommand>(registry, "SaveVariablesCommand")
        .Field("VariablesToSave", &SaveVariablesCommand::VariablesToSave);
    // Passes on the same registry, so that the small commands and the types here end up in one
    // table.
    RegisterSmallCommands(registry);
    registry.Register<GameManager>("GameManager");
    registry.Register<GameStarted>("GameStarted").Ref("parentBlock", &GameStarted::parentBlock);
    registry.Register<OldSeries>("OldSeries");
    // The speaker and the dialog are links, whereas the portrait, the emotion sprite and the voice
    // clip are assets. "characterEmotion" and "emotionSprite" are therefore different kinds of
    // field despite their similar names.
    RegisterCommand<Say>(registry, "Say")
        .Field("storyText", &Say::storyText)
        .Field("description", &Say::description)
        .Ref("character", &Say::character)
        .Field("anim", &Say::anim)
        .Ref("characterEmotion", &Say::characterEmotion)
        .Asset("emotionSprite", &Say::emotionSprite)
        .Field("EmotionId", &Say::EmotionId)
        .Asset("portrait", &Say::portrait)
        .Asset("voiceOverClip", &Say::voiceOverClip)
        .Field("showAlways", &Say::showAlways)
        .Field("showCount", &Say::showCount)
        .Field("extendPrevious", &Say::extendPrevious)
        .Field("fadeWhenDone", &Say::fadeWhenDone)
        .Field("waitForClick", &Say::waitForClick)
        .Field("stopVoiceover", &Say::stopVoiceover)
        .Field("waitForVO", &Say::waitForVO)
        .Ref("setSayDialog", &Say::setSayDialog);

    // ---- music and sound ----
    // Made in code on the framework manager's object; the name keeps it apart from the scene's own
    // music manager, which documents name "MusicManager".
    registry.Register<MusicManager>("Quillon.MusicManager")
        .Ref("audioSourceMusic", &MusicManager::audioSourceMusic)
        .Ref("audioSourceAmbiance", &MusicManager::audioSourceAmbiance)
        .Ref("audioSourceSoundEffect", &MusicManager::audioSourceSoundEffect)
        .Refs("_sources", &MusicManager::_sources);
    // Both "musicClip" and "soundClip" are stored, each in its own member; PlayAmbianceSound also
    // has the two. Only this command has a volume field, so a volume written for an ambiance sound
    // has no entry to land in.
    RegisterCommand<PlayMusic>(registry, "PlayMusic")
        .Asset("musicClip", &PlayMusic::musicClip)
        .Asset("soundClip", &PlayMusic::soundClip)
        .Field("atTime", &PlayMusic::atTime)
        .Field("loop", &PlayMusic::loop)
        .Field("volume", &PlayMusic::volume)
        .Field("fadeDuration", &PlayMusic::fadeDuration);
    RegisterCommand<PlayAmbianceSound>(registry, "PlayAmbianceSound")
        .Asset("soundClip", &PlayAmbianceSound::soundClip)
        .Asset("musicClip", &PlayAmbianceSound::musicClip)
        .Field("atTime", &PlayAmbianceSound::atTime)
        .Field("fadeDuration", &PlayAmbianceSound::fadeDuration)
        .Field("loop", &PlayAmbianceSound::loop);
    // StopAmbiance and StopMusic take no target of their own, unlike StopSound below, which stores
    // a list of clips.
    RegisterCommand<StopAmbiance>(registry, "StopAmbiance");
    RegisterCommand<StopMusic>(registry, "StopMusic");
    RegisterCommand<PlaySound>(registry, "PlaySound")
        .Asset("soundClip", &PlaySound::soundClip)
        .Field("_soundID", &PlaySound::_soundID)
        .Field("volume", &PlaySound::volume)
        .Field("waitUntilFinished", &PlaySound::waitUntilFinished)
        .Field("_isLoop", &PlaySound::_isLoop);
    RegisterCommand<StopSound>(registry, "StopSound").Assets("ConcreteClips", &StopSound::ConcreteClips);
    RegisterCommand<StorySoundVolumeCommand>(registry, "StorySoundVolumeCommand")
        .Field("storyMusicVolume", &StorySoundVolumeCommand::storyMusicVolume)
        .Field("storyID", &StorySoundVolumeCommand::storyID);

    // Content may hold commands this build has no type for: they play as placeholders that keep
    // their fields, and their item ids stay what the document says (save points refer to them).
    registry.SetFallback("Command", [](engine::Object& object, const std::string& type, const Json& fields) -> engine::Component& {
        // The placeholder receives the type name and all the fields, so the ones it does not
        // understand are kept with it.
        auto& placeholder = object.Add<PlaceholderCommand>(type, fields);
        // Copied only when it is a whole number: 12 is taken over, while "12" as text leaves the
        // placeholder's default instead of throwing and stopping the load.
        if (fields.contains("itemId") && fields["itemId"].is_number_integer()) placeholder.itemId = fields["itemId"].get<int>();
        // The level is kept under the same condition, so an unknown command stays at its depth
        // among the conditions around it. An error text is not copied to its member; it remains
        // among the kept fields.
        if (fields.contains("indentLevel") && fields["indentLevel"].is_number_integer())
            placeholder.indentLevel = fields["indentLevel"].get<int>();
        return placeholder;
    });
}

} // namespace Quillon
