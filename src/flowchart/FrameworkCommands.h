#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "flowchart/AnyVariableAndDataPair.h"
#include "flowchart/Command.h"
#include "flowchart/Condition.h"

// The framework's general-purpose commands: flow control, waits, logging, random numbers, text and
// plain arithmetic. They are a family of small types, kept together so the family reads as one.
namespace Quillon {

class Flowchart;

// A note for authors; the block passes over it.
class Comment : public Command {
public:
    std::string commenterName;
    std::string commentText;
    std::string GetSummary() const override {
        return commenterName.empty() ? commentText : commenterName + ": " + commentText;
    }
    Color GetButtonColor() const override { return {220 / 255.f, 220 / 255.f, 220 / 255.f, 1}; }
    bool IsMarker() const override { return true; }
};

// A named position in a block, for Jump and Call; the block passes over it.
class Label : public Command {
public:
    std::string key;
    std::string GetSummary() const override { return key; }
    Color GetButtonColor() const override { return {200 / 255.f, 200 / 255.f, 253 / 255.f, 1}; }
    bool IsMarker() const override { return true; }
};

// Goes on at a label of this block; an unknown label is logged and the block goes on.
class Jump : public Command {
public:
    StringData _targetLabel;
    void OnEnter() override;
    std::string GetSummary() const override { return _targetLabel.Description(); }
    Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }
};

// Waits for seconds of scaled game time, then goes on.
class Wait : public Command {
public:
    FloatData _duration{{{}, 1.f}};
    void OnEnter() override { ContinueAfterSeconds(static_cast<double>(_duration.Value())); }
    std::string GetSummary() const override { return _duration.Description() + " seconds"; }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// Waits for a number of frames (at least one), then goes on.
class WaitFrames : public Command {
public:
    IntegerData frameCount{{{}, 1}};
    void OnEnter() override { ContinueAfterFrames(frameCount.Value()); }
    std::string GetSummary() const override { return frameCount.Description() + " frames"; }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// Stops the block it is in.
class Stop : public Command {
public:
    void OnEnter() override { StopParentBlock(); }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// Stops a block by name, of this flowchart or another; goes on unless it stopped its own block.
class StopBlock : public Command {
public:
    engine::Handle<Flowchart> flowchart; // empty: this command's flowchart
    StringData blockName;
    void OnEnter() override;
    std::string GetSummary() const override { return blockName.Description(); }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// Stops every running block of this flowchart and/or of the listed ones.
class StopFlowchart : public Command {
public:
    bool stopParentFlowchart = false;
    std::vector<engine::Handle<Flowchart>> targetFlowcharts;
    void OnEnter() override;
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

enum class DebugLogType { Info = 0, Warning = 1, Error = 2 };

// Writes a line to the log, with variable tokens replaced.
class DebugLog : public Command {
public:
    DebugLogType logType = DebugLogType::Info;
    StringData logMessage;
    void OnEnter() override;
    std::string GetSummary() const override { return logMessage.Description(); }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// The game's random source: the framework's random commands, the menu countdown's pick and the
// loading tips draw from it. Unseeded it starts from the device's entropy; a seed makes a run repeat.
std::mt19937& FrameworkRandom();

// An integer variable becomes a random number from minValue up to but not including maxValue
// (minValue itself when the range is empty).
class RandomInteger : public Command {
public:
    engine::Handle<IntegerVariable> variable;
    IntegerData minValue;
    IntegerData maxValue{{{}, 10}};
    void OnEnter() override;
    std::string GetSummary() const override;
};

// A float variable becomes a random number between minValue and maxValue, both included.
class RandomFloat : public Command {
public:
    engine::Handle<FloatVariable> variable;
    FloatData minValue;
    FloatData maxValue{{{}, 1.f}};
    void OnEnter() override;
    std::string GetSummary() const override;
};

// Sets the text of an object's text element (variable tokens replaced, translated).
class SetText : public Command {
public:
    engine::Handle<engine::Object> targetTextObject;
    StringData text;
    std::string description;
    void OnEnter() override;
    std::string GetSummary() const override {
        return targetTextObject ? targetTextObject->Name() : "Error: No text object selected";
    }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }
};

// Plain arithmetic on float operands into a float variable. Each goes on at once.
class MathCommand : public Command {
public:
    engine::Handle<FloatVariable> outValue;
    void OnEnter() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {150 / 255.f, 200 / 255.f, 253 / 255.f, 1}; }
    virtual float Compute() const = 0;
};

// value held between lower and upper (wrapping or ping-ponging when asked).
class Clamp : public MathCommand {
public:
    enum class Mode { Clamp = 0, Repeat = 1, PingPong = 2 };
    Mode mode = Mode::Clamp;
    FloatData lower, upper{{{}, 1.f}}, value;
    float Compute() const override;
};

// a + (b - a) * t, t held within 0..1.
class Lerp : public MathCommand {
public:
    FloatData a, b{{{}, 1.f}}, percentage;
    float Compute() const override;
};

// Where value lies between a and b, as 0..1.
class InvLerp : public MathCommand {
public:
    FloatData a, b{{{}, 1.f}}, value;
    bool clampResult = true;
    float Compute() const override;
};

// value moved from the range initialRange to the range scaledRange.
class Map : public MathCommand {
public:
    FloatData initialRangeLower, initialRangeUpper{{{}, 1.f}}, value, newRangeLower, newRangeUpper{{{}, 1.f}};
    float Compute() const override;
};

// The smaller (or larger) of two operands.
class MinMax : public MathCommand {
public:
    enum class Function { Min = 0, Max = 1 };
    Function function = Function::Min;
    FloatData inLHSValue, inRHSValue;
    float Compute() const override;
};

// baseValue raised to exponentValue.
class Pow : public MathCommand {
public:
    FloatData baseValue, exponentValue{{{}, 1.f}};
    float Compute() const override;
};

// A float turned into an integer variable (rounded, floored or ceiled).
class ToInt : public Command {
public:
    enum class Mode { RoundToInt = 0, FloorToInt = 1, CeilToInt = 2 };
    Mode function = Mode::RoundToInt;
    FloatData inValue;
    engine::Handle<IntegerVariable> outValue;
    void OnEnter() override;
};

// Logs once per type that the runtime does not act on a framework command.
void ReportStandInOnce(const std::string& type);
// A stand-in's document fields: what it read, with the command's item id and indent level.
const engine::Json& StandInFieldsOf(const Command& command, const engine::Json& read, engine::Json& written);

// A framework command this build gives no behaviour, standing in on the base it acts as. It keeps
// what its document entry held, so that writing the document back loses nothing.
template <class Base>
class StandIn : public Base, public engine::DocumentStandIn {
public:
    explicit StandIn(std::string type, engine::Json fields = engine::Json::object())
        : typeName_(std::move(type)), fields_(std::move(fields)) {}

    std::string CommandTypeName() const override { return typeName_; }
    std::string GetSummary() const override { return typeName_ + " (not supported)"; }
    const std::string& StandInType() const override { return typeName_; }
    const std::string& StandInBase() const override {
        static const std::string base = "Command";
        return base;
    }
    const engine::Json& StandInFields() const override { return StandInFieldsOf(*this, fields_, written_); }

private:
    std::string typeName_;
    engine::Json fields_;
    mutable engine::Json written_;
};

// Stands in for a framework command: it logs once per type and goes on, so content that uses it
// still plays. Only the framework's names load this way (FrameworkNames); any other unknown type is
// an error of its document.
class PlaceholderCommand : public StandIn<Command> {
public:
    PlaceholderCommand() : StandIn("Command") {}
    using StandIn::StandIn;

    void OnEnter() override;

    // The framework's command names that load as stand-ins.
    static bool IsFrameworkName(const std::string& type);
    static const std::vector<std::string>& FrameworkNames();
    // The framework's names among them that open a level closed by an End (conditions and loops);
    // they load as PlaceholderCondition.
    static bool IsFrameworkCondition(const std::string& type);
};

// Stands in for a framework condition or loop this build cannot evaluate: it keeps the level it
// opens, so its End still closes it and the commands of an enclosing false condition stay skipped,
// and it counts as false (its commands are passed over, an Else of its level runs).
class PlaceholderCondition : public StandIn<Condition> {
public:
    PlaceholderCondition() : StandIn("LuaCondition") {}
    using StandIn::StandIn;

    bool EvaluateCondition() override;
};

} // namespace Quillon
