#include "flowchart/FrameworkCommands.h"
#include "common/Global.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/TextElements.h"

namespace Quillon {

// Looks the label up in the command's own block only. Having no parent block is treated like an
// unknown label: the index is -1, an error is logged and the next command runs.
void Jump::OnEnter() {
    Block* block = ParentBlock();
    const std::string label = _targetLabel.Value();
    const int at = block ? block->GetLabelIndex(label) : -1;
    if (at < 0) {
        engine::Log::Error(GetLocationIdentifier() + ": no label " + label + " in this block");
        Continue();
        return;
    }
    // The index found is the label's own, so a label at 4 resumes the block at 5, the command
    // after it.
    Continue(at + 1);
}

void StopBlock::OnEnter() {
    Flowchart* target = flowchart ? flowchart.Get() : GetFlowchart();
    Block* block = target ? target->FindBlock(blockName.Value()) : nullptr;
    if (!block) {
        engine::Log::Warning(GetLocationIdentifier() + ": no block " + blockName.Value() + " to stop");
        Continue();
        return;
    }
    // Stopping the parent block ends this command's run too, so this path must not reach Continue,
    // which would send the stopped block on.
    if (block == ParentBlock()) {
        StopParentBlock();
        return;
    }
    // A block that is not executing is left alone, and this command goes on either way.
    if (block->IsExecuting()) block->Stop();
    Continue();
}

void StopFlowchart::OnEnter() {
    Flowchart* own = GetFlowchart();
    Block* parent = ParentBlock();
    // The own flowchart is a target through the flag or by being listed; both lead to the one stop
    // further down.
    const bool stopsSelf = stopParentFlowchart || std::any_of(targetFlowcharts.begin(), targetFlowcharts.end(),
                                                              [&](const auto& h) { return h.Get() == own; });
    // The other flowcharts are stopped first and the own one is skipped, because stopping it ends
    // the block this command runs in. Empty handles are passed over.
    for (const auto& h : targetFlowcharts)
        if (auto* f = h.Get(); f && f != own) f->StopAllBlocks();
    if (stopsSelf && own) {
        // OnExit is called by hand because this path leaves without Continue.
        OnExit();
        own->StopAllBlocks();
        return;
    }
    if (parent) Continue();
}

void DebugLog::OnEnter() {
    std::string message = logMessage.Value();
    // With no flowchart the message is logged with its tokens as written.
    if (auto* flowchart = GetFlowchart()) message = flowchart->SubstituteVariables(message, false);
    switch (logType) {
    case DebugLogType::Info:
        engine::Log::Info(message);
        break;
    case DebugLogType::Warning:
        engine::Log::Warning(message);
        break;
    case DebugLogType::Error:
        engine::Log::Error(message);
        break;
    }
    Continue();
}

// The generator is made on the first call and then shared, so one extra draw anywhere shifts the
// numbers later callers get. Code that relies on a repeatable run depends on the order of draws.
std::mt19937& FrameworkRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Reset, the framework's random numbers repeat from the default seed, so a test's draws are known.
const common::OnReset reseedFrameworkRandom{[] { FrameworkRandom().seed(std::mt19937::default_seed); }};

void RandomInteger::OnEnter() {
    if (auto* v = variable.Get()) {
        const int low = minValue.Value(), high = maxValue.Value();
        // The distribution includes both of its bounds, so high - 1 keeps maxValue out: 0 and 10
        // give 0 to 9. It also requires ordered bounds, hence the test, which sends equal or
        // reversed limits to low.
        v->value = high > low ? std::uniform_int_distribution<int>(low, high - 1)(FrameworkRandom()) : low;
    }
    Continue();
}

std::string RandomInteger::GetSummary() const {
    return (variable ? variable->key : std::string("Error: No variable selected")) + " = random[" +
           minValue.Description() + ", " + maxValue.Description() + ")";
}

void RandomFloat::OnEnter() {
    if (auto* v = variable.Get()) {
        const float low = minValue.Value(), high = maxValue.Value();
        // This distribution leaves out its upper bound, so the bound is moved to the next float
        // above high to let high itself be drawn.
        v->value = high > low
                       ? std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1))(FrameworkRandom())
                       : low;
        // Keeps a draw that lands on the widened bound from exceeding high. The limits are put in
        // order first because std::clamp requires it, and with reversed limits the value is
        // already low.
        v->value = std::clamp(v->value, std::min(low, high), std::max(low, high));
    }
    Continue();
}

std::string RandomFloat::GetSummary() const {
    return (variable ? variable->key : std::string("Error: No variable selected")) + " = random[" +
           minValue.Description() + ", " + maxValue.Description() + "]";
}

void SetText::OnEnter() {
    if (auto* target = targetTextObject.Get()) {
        std::string value = text.Value();
        if (auto* flowchart = GetFlowchart()) value = flowchart->SubstituteVariables(value, true);
        // A target without a text element costs only a warning; the block goes on, as it does with
        // no target at all.
        if (!TextElements::SetText(*target, value))
            engine::Log::Warning(GetLocationIdentifier() + ": " + target->Name() + " has no text element");
    }
    Continue();
}

// Compute is called only when there is a variable to receive the result, so an override should not
// be relied on for side effects.
void MathCommand::OnEnter() {
    if (auto* out = outValue.Get()) out->value = Compute();
    Continue();
}

std::string MathCommand::GetSummary() const {
    return outValue ? outValue->key : std::string("Error: No output variable selected");
}

float Clamp::Compute() const {
    const float lo = lower.Value(), hi = upper.Value(), v = value.Value();
    const float length = hi - lo;
    switch (mode) {
    case Mode::Clamp:
        // std::clamp needs the smaller bound first, so reversed limits are put in order: limits 5
        // and 2 with value 9 give 5.
        return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    case Mode::Repeat:
        // An empty range would mean dividing by zero in the next step.
        if (length == 0) return lo;
        // Takes whole lengths off the distance from lo. floor, unlike truncation, also wraps
        // values below lo upwards: with limits 0 and 3, 7 becomes 7 - 2 * 3 = 1 and -1 becomes -1
        // + 3 = 2. A value equal to hi wraps to lo.
        return lo + (v - lo - std::floor((v - lo) / length) * length);
    case Mode::PingPong: {
        if (length == 0) return lo;
        // t is the position in a period of twice the length, rising for the first half and falling
        // for the second. With limits 0 and 3, value 4 gives t = 4 and 3 - |4 - 3| = 2, while
        // value 7 gives t = 1 and 3 - |1 - 3| = 1.
        const float t = v - lo - std::floor((v - lo) / (2 * length)) * 2 * length;
        return lo + (length - std::fabs(t - length));
    }
    }
    // Reached only when mode holds a number outside the enum; the value then passes through
    // unchanged.
    return v;
}

float Lerp::Compute() const {
    // The percentage is a fraction, not a number out of 100: from 10 to 20, 0.25 gives 12.5, and
    // 1.5 is held to 1 and gives 20.
    const float t = std::clamp(percentage.Value(), 0.f, 1.f);
    return a.Value() + (b.Value() - a.Value()) * t;
}

float InvLerp::Compute() const {
    const float lo = a.Value(), hi = b.Value();
    // Equal ends leave no span to divide by, so the answer is 0 whatever the value.
    if (hi == lo) return 0;
    // From 10 to 20, value 25 gives 1.5, which becomes 1 when clampResult is set. Reversed ends
    // work too: from 20 to 10, value 15 gives 0.5.
    const float t = (value.Value() - lo) / (hi - lo);
    return clampResult ? std::clamp(t, 0.f, 1.f) : t;
}

float Map::Compute() const {
    const float from = initialRangeLower.Value(), to = initialRangeUpper.Value();
    if (to == from) return newRangeLower.Value();
    // t is not held within 0..1, so values outside the first range land outside the second: 15
    // mapped from 0..10 to 0..100 gives 150.
    const float t = (value.Value() - from) / (to - from);
    return newRangeLower.Value() + (newRangeUpper.Value() - newRangeLower.Value()) * t;
}

float MinMax::Compute() const {
    return function == Function::Min ? std::min(inLHSValue.Value(), inRHSValue.Value())
                                     : std::max(inLHSValue.Value(), inRHSValue.Value());
}

float Pow::Compute() const { return std::pow(baseValue.Value(), exponentValue.Value()); }

void ToInt::OnEnter() {
    if (auto* out = outValue.Get()) {
        const float v = inValue.Value();
        // r is a double because a float cannot hold 2147483647 exactly, and the range test below
        // compares against it. nearbyint follows the current rounding mode, by default halves to
        // even: 2.5 becomes 2 and 3.5 becomes 4.
        const double r = function == Mode::FloorToInt  ? std::floor(v)
                         : function == Mode::CeilToInt ? std::ceil(v)
                                                       : std::nearbyint(v);
        // Out-of-range values stop at the integer range instead of being undefined.
        out->value = r >= 2147483647.0 ? 2147483647 : r <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(r);
    }
    Continue();
}

namespace {

// Guards the set returned by Logged(); hold it for every use of that set.
std::mutex& LoggedMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& Logged() {
    static common::Global<std::set<std::string>> logged;
    return logged;
}

} // namespace

// The lock covers only the set, and the warning is written after it is released, so logging never
// holds up another thread's lookup.
void ReportStandInOnce(const std::string& type) {
    bool first = false;
    {
        std::lock_guard lock(LoggedMutex());
        // second is true only when the name was not in the set yet, so test and insertion are one
        // step.
        first = Logged().insert(type).second;
    }
    if (first) engine::Log::Warning("Command " + type + " has no behaviour in this build; its blocks go on past it");
}

// The caller owns written, and the returned reference points to it, so the next call with the same
// buffer overwrites the result. The fields as read stay untouched.
const engine::Json& StandInFieldsOf(const Command& command, const engine::Json& read, engine::Json& written) {
    written = read;
    written["itemId"] = command.itemId;
    // A level of 0 is expressed by leaving the field out, so a value copied from read must be
    // erased once the command has moved to the outermost level.
    if (command.indentLevel != 0) written["indentLevel"] = command.indentLevel;
    else written.erase("indentLevel");
    return written;
}

void PlaceholderCommand::OnEnter() {
    ReportStandInOnce(CommandTypeName());
    Continue();
}

bool PlaceholderCondition::EvaluateCondition() {
    ReportStandInOnce(CommandTypeName());
    return false;
}

bool PlaceholderCommand::IsFrameworkCondition(const std::string& type) {
    // These names must also be in FrameworkNames, of which they are a subset.
    return type == "LuaCondition" || type == "ForEach" || type == "LoopRange";
}

const std::vector<std::string>& PlaceholderCommand::FrameworkNames() {
    // IsFrameworkName searches this list from front to back, so its order has no effect. The
    // comparison is exact, including case.
    static const std::vector<std::string> names{"AddForce2D",
                                                "AddTorque2D",
                                                "AssertCommand",
                                                "Break",
                                                "CallMethod",
                                                "ClearMenu",
                                                "ControlAudio",
                                                "Conversation",
                                                "DebugBreak",
                                                "DeleteSaveKey",
                                                "Destroy",
                                                "DestroyOnLoad",
                                                "ExecuteLua",
                                                "FadeScreen",
                                                "FadeSprite",
                                                "ForEach",
                                                "FromString",
                                                "Fullscreen",
                                                "GetAxis",
                                                "GetKey",
                                                "GetMousePosition",
                                                "GetText",
                                                "GetToggleState",
                                                "InvokeEvent",
                                                "InvokeMethod",
                                                "LoadVariable",
                                                "LoopRange",
                                                "LuaCondition",
                                                "MenuShuffle",
                                                "OpenURL",
                                                "OrtographicCamera",
                                                "PlayAnimState",
                                                "PlayRandomSound",
                                                "Quit",
                                                "ReadTextFile",
                                                "Reset",
                                                "ResetAnimTrigger",
                                                "SavePoint",
                                                "SaveVariable",
                                                "SendMessage",
                                                "SetAnimBool",
                                                "SetAnimFloat",
                                                "SetAnimInteger",
                                                "SetAnimTrigger",
                                                "SetAudioPitch",
                                                "SetAudioVolume",
                                                "SetClickable2D",
                                                "SetCollider",
                                                "SetDraggable2D",
                                                "SetInteractable",
                                                "SetLanguage",
                                                "SetMenuDialog",
                                                "SetMouseCursor",
                                                "SetSaveProfile",
                                                "SetSayDialog",
                                                "SetSliderValue",
                                                "SetSortingLayer",
                                                "SetSprite",
                                                "SetSpriteOrder",
                                                "SetToggleState",
                                                "SetUIImage",
                                                "ShakeCamera",
                                                "ShowSprite",
                                                "SpawnObject",
                                                "StartSwipe",
                                                "StopMotionRigidBody2D",
                                                "StopSwipe",
                                                "StopTween",
                                                "StopTweens",
                                                "ThrowException",
                                                "ToString",
                                                "TweenUI",
                                                "Vector3Arithmetic",
                                                "Vector3Fields",
                                                "Vector3Normalise",
                                                "Vector3ToVector2",
                                                "Write"};
    return names;
}

bool PlaceholderCommand::IsFrameworkName(const std::string& type) {
    const auto& names = FrameworkNames();
    return std::find(names.begin(), names.end(), type) != names.end();
}

} // namespace Quillon
