#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Json.h"

namespace engine {

// A small state graph that drives an element's animation states from named parameters, as content
// describes it: "trigger Show -> state Shown", "int coin == 2 -> state Hidden", "after 0.5 s of
// Opening -> Open". The model only tracks which state is current; a renderer plays what the state
// name means.
struct MotionCondition {
    enum class Kind { Trigger, Bool, Int, Float };
    enum class Compare { Equal, NotEqual, Greater, Less };

    Kind kind = Kind::Trigger;
    std::string parameter;
    Compare compare = Compare::Equal; // Int and Float; a Bool condition wants `value` != 0
    double value = 0;
};

struct MotionTransition {
    std::string from; // empty: from any other state
    std::string to;
    std::vector<MotionCondition> when; // all must hold; none: always
    bool afterLength = false;          // only once the state has played its length
};

struct MotionState {
    std::string name;
    double length = 0; // seconds the state's animation lasts; 0 for a still state
};

// The graph as data, with its JSON form in documents:
//   {"entry": "Hidden",                                   // the first state when left out
//    "states": [{"name": "Hidden"}, {"name": "Shown", "length": 0.5}],
//    "transitions": [{"from": "Hidden", "to": "Shown", "when": [{"trigger": "Show"}]},
//                    {"to": "Hidden", "when": [{"int": "coin", "op": "==", "value": 2}]},
//                    {"from": "Shown", "to": "Idle", "afterLength": true}]}
// Conditions: {"trigger": name}, {"bool": name, "is": true|false}, {"int"|"float": name, "op":
// "=="|"!="|">"|"<", "value": number}.
struct MotionGraphData {
    std::string entry;
    std::vector<MotionState> states;
    std::vector<MotionTransition> transitions;

    const MotionState* FindState(const std::string& name) const;
    // Throws std::runtime_error naming what is wrong (unknown states, unnamed or repeated states,
    // malformed conditions).
    static MotionGraphData FromJson(const Json& json);
    Json ToJson() const;
    void Validate() const;
};

// Runs a MotionGraphData on scaled time: each frame the current state plays on and the first
// transition out of it whose conditions hold (in list order) is taken; at most one per frame. A
// taken transition consumes the triggers it tested; other triggers stay set until a transition uses
// them or they are cleared. Parameters never set read 0 / false.
class MotionGraph : public Component {
public:
    void SetGraph(MotionGraphData graph); // validates, then enters the entry state
    const MotionGraphData& Graph() const { return graph_; }

    void FireTrigger(const std::string& name) { triggers_[name] = true; }
    void ClearTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetIntParam(const std::string& name, int value) { ints_[name] = value; }
    int IntParam(const std::string& name) const;
    void SetBoolParam(const std::string& name, bool value) { bools_[name] = value; }
    bool BoolParam(const std::string& name) const;
    void SetFloatParam(const std::string& name, double value) { floats_[name] = value; }
    double FloatParam(const std::string& name) const;

    const std::string& StateName() const { return state_; }
    bool IsInState(const std::string& name) const { return state_ == name; }
    double StateTime() const { return stateTime_; }
    double StateLength() const;
    // Goes to a state at once, whatever the transitions; false for an unknown state.
    bool JumpTo(const std::string& name);

    // (previous state, new state), raised on every change.
    Event<std::string, std::string>& StateChanged() { return stateChanged_; }

protected:
    void OnUpdate() override;

private:
    bool Holds(const MotionCondition& condition) const;
    void Enter(const std::string& name);

    MotionGraphData graph_;
    std::string state_;
    double stateTime_ = 0;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::map<std::string, double> floats_;
    Event<std::string, std::string> stateChanged_;
};

} // namespace engine
