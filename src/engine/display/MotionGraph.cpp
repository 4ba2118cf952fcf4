/*
 * Reads, checks and runs a small state machine whose transitions fire on parameters and elapsed
 * time. FromJson builds a MotionGraphData and validates it, ToJson writes one back with defaults
 * left out, and SetGraph makes it the component's graph and picks the starting state. From then on
 * OnUpdate adds frame time and takes at most one transition, with Holds testing each condition
 * against the parameters. OnUpdate and JumpTo both change state through Enter, which restarts the
 * state's clock and raises the change event.
 */
#include "engine/display/MotionGraph.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/Host.h"

namespace engine {
namespace {

// Slack for rounding in summed frame times: ten additions of 0.1 give 0.9999999999999999, which
// must still count as a length of 1.
constexpr double kTimeEpsilon = 1e-9;

// Serves both directions: the reader looks up the text, the writer the value. A new comparison
// needs an entry here and a case in Compare.
const std::pair<const char*, MotionCondition::Compare> kCompares[] = {{"==", MotionCondition::Compare::Equal},
                                                                      {"!=", MotionCondition::Compare::NotEqual},
                                                                      {">", MotionCondition::Compare::Greater},
                                                                      {"<", MotionCondition::Compare::Less}};

std::runtime_error Bad(const std::string& what) { return std::runtime_error("motion graph: " + what); }

std::string Text(const Json& json, const char* member, const std::string& where) {
    if (!json.contains(member) || !json[member].is_string()) throw Bad(where + " needs a text \"" + member + "\"");
    return json[member].get<std::string>();
}

// The first kind found decides, in the order trigger, bool, int, float, so an object with both int
// and float is read as an int. The where text carries the place into the error, such as
// "transition 2, condition 1".
MotionCondition ConditionFromJson(const Json& json, const std::string& where) {
    if (!json.is_object()) throw Bad(where + " is not an object");
    MotionCondition c;
    if (json.contains("trigger")) {
        c.kind = MotionCondition::Kind::Trigger;
        c.parameter = Text(json, "trigger", where);
        return c;
    }
    if (json.contains("bool")) {
        c.kind = MotionCondition::Kind::Bool;
        c.parameter = Text(json, "bool", where);
        if (!json.contains("is") || !json["is"].is_boolean()) throw Bad(where + " needs \"is\": true or false");
        // A bool is held as 1 or 0 in the numeric value; Holds turns it back by comparing with 0.
        c.value = json["is"].get<bool>() ? 1 : 0;
        return c;
    }
    const bool isInt = json.contains("int");
    if (!isInt && !json.contains("float")) throw Bad(where + " names no trigger, bool, int or float");
    c.kind = isInt ? MotionCondition::Kind::Int : MotionCondition::Kind::Float;
    c.parameter = Text(json, isInt ? "int" : "float", where);
    const std::string op = Text(json, "op", where);
    bool known = false;
    for (const auto& [text, compare] : kCompares)
        if (op == text) {
            c.compare = compare;
            known = true;
        }
    if (!known) throw Bad(where + " has an unknown comparison \"" + op + "\"");
    if (!json.contains("value") || !json["value"].is_number()) throw Bad(where + " needs a number \"value\"");
    c.value = json["value"].get<double>();
    return c;
}

Json ConditionToJson(const MotionCondition& c) {
    switch (c.kind) {
    case MotionCondition::Kind::Trigger:
        return Json{{"trigger", c.parameter}};
    case MotionCondition::Kind::Bool:
        return Json{{"bool", c.parameter}, {"is", c.value != 0}};
    default:
        break;
    }
    std::string op = "==";
    for (const auto& [text, compare] : kCompares)
        if (c.compare == compare) op = text;
    Json json{{c.kind == MotionCondition::Kind::Int ? "int" : "float", c.parameter}, {"op", op}};
    // The value is held as a double; the cast makes an int condition write 3 and not 3.0.
    if (c.kind == MotionCondition::Kind::Int) json["value"] = static_cast<long long>(c.value);
    else json["value"] = c.value;
    return json;
}

bool Compare(double actual, MotionCondition::Compare compare, double wanted) {
    switch (compare) {
    case MotionCondition::Compare::Equal:
        return actual == wanted;
    case MotionCondition::Compare::NotEqual:
        return actual != wanted;
    case MotionCondition::Compare::Greater:
        return actual > wanted;
    case MotionCondition::Compare::Less:
        return actual < wanted;
    }
    return false;
}

} // namespace

const MotionState* MotionGraphData::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

MotionGraphData MotionGraphData::FromJson(const Json& json) {
    if (!json.is_object()) throw Bad("expected an object with \"states\" and \"transitions\"");
    MotionGraphData graph;
    if (json.contains("entry")) graph.entry = Text(json, "entry", "the graph");
    const Json states = json.value("states", Json::array());
    const Json transitions = json.value("transitions", Json::array());
    if (!states.is_array() || !transitions.is_array()) throw Bad("\"states\" and \"transitions\" must be lists");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "state " + std::to_string(i + 1);
        if (!states[i].is_object()) throw Bad(where + " is not an object");
        MotionState state{Text(states[i], "name", where), 0};
        if (states[i].contains("length")) {
            if (!states[i]["length"].is_number() || states[i]["length"].get<double>() < 0)
                throw Bad(where + " needs a length of 0 or more seconds");
            state.length = states[i]["length"].get<double>();
        }
        graph.states.push_back(std::move(state));
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::string where = "transition " + std::to_string(i + 1);
        const Json& t = transitions[i];
        if (!t.is_object()) throw Bad(where + " is not an object");
        MotionTransition transition;
        if (t.contains("from")) transition.from = Text(t, "from", where);
        transition.to = Text(t, "to", where);
        const Json when = t.value("when", Json::array());
        if (!when.is_array()) throw Bad(where + " needs a list \"when\"");
        for (std::size_t k = 0; k < when.size(); ++k)
            transition.when.push_back(ConditionFromJson(when[k], where + ", condition " + std::to_string(k + 1)));
        if (t.contains("afterLength")) {
            if (!t["afterLength"].is_boolean()) throw Bad(where + " needs \"afterLength\": true or false");
            transition.afterLength = t["afterLength"].get<bool>();
        }
        graph.transitions.push_back(std::move(transition));
    }
    // The entry is read before the states it may name, so names are checked once everything is in.
    graph.Validate();
    return graph;
}

Json MotionGraphData::ToJson() const {
    Json json = Json::object();
    if (!entry.empty()) json["entry"] = entry;
    Json stateList = Json::array();
    for (const auto& s : states) {
        Json state{{"name", s.name}};
        // Length 0 is what the reader assumes when the key is missing, so leaving it out loses
        // nothing.
        if (s.length > 0) state["length"] = s.length;
        stateList.push_back(std::move(state));
    }
    Json transitionList = Json::array();
    for (const auto& t : transitions) {
        Json transition = Json::object();
        if (!t.from.empty()) transition["from"] = t.from;
        transition["to"] = t.to;
        if (!t.when.empty()) {
            Json when = Json::array();
            for (const auto& c : t.when) when.push_back(ConditionToJson(c));
            transition["when"] = std::move(when);
        }
        if (t.afterLength) transition["afterLength"] = true;
        transitionList.push_back(std::move(transition));
    }
    json["states"] = std::move(stateList);
    json["transitions"] = std::move(transitionList);
    return json;
}

// Names must be unique because states are found by name, and FindState would only give the first.
// An empty entry is allowed, and an empty from means any state; an empty to fails, as no state may
// have an empty name.
void MotionGraphData::Validate() const {
    std::set<std::string> names;
    for (const auto& s : states) {
        if (s.name.empty()) throw Bad("a state has no name");
        if (!names.insert(s.name).second) throw Bad("state \"" + s.name + "\" is named twice");
    }
    if (!entry.empty() && !names.count(entry)) throw Bad("entry state \"" + entry + "\" is not a state");
    for (const auto& t : transitions) {
        if (!t.from.empty() && !names.count(t.from)) throw Bad("a transition leaves unknown state \"" + t.from + "\"");
        if (!names.count(t.to)) throw Bad("a transition goes to unknown state \"" + t.to + "\"");
        for (const auto& c : t.when)
            if (c.parameter.empty()) throw Bad("a condition of the transition to \"" + t.to + "\" names no parameter");
    }
}

void MotionGraph::SetGraph(MotionGraphData graph) {
    // Validating first means that a throw leaves the old graph, state and clock as they were.
    graph.Validate();
    graph_ = std::move(graph);
    // Without an entry the first listed state is used, and with no states the name stays empty,
    // which OnUpdate takes as nothing to run. No change event is raised here, and parameters keep
    // their values.
    state_ = !graph_.entry.empty() ? graph_.entry : graph_.states.empty() ? std::string() : graph_.states.front().name;
    stateTime_ = 0;
}

// A parameter that was not set reads as 0, or false for bools, so a condition may name one before
// anything sets it.
int MotionGraph::IntParam(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
bool MotionGraph::BoolParam(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
double MotionGraph::FloatParam(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0 : it->second;
}

double MotionGraph::StateLength() const {
    const auto* state = graph_.FindState(state_);
    return state ? state->length : 0;
}

// Ignores transitions and conditions; jumping to the current state restarts its clock and raises
// the event. An unknown name changes nothing.
bool MotionGraph::JumpTo(const std::string& name) {
    if (!graph_.FindState(name)) return false;
    Enter(name);
    return true;
}

void MotionGraph::Enter(const std::string& name) {
    // State and clock are updated before the event, so a handler sees the new state at time 0.
    std::string previous = std::exchange(state_, name);
    stateTime_ = 0;
    stateChanged_.Raise(previous, state_);
}

bool MotionGraph::Holds(const MotionCondition& c) const {
    switch (c.kind) {
    case MotionCondition::Kind::Trigger:
        return IsTriggerSet(c.parameter);
    case MotionCondition::Kind::Bool:
        return BoolParam(c.parameter) == (c.value != 0);
    case MotionCondition::Kind::Int:
        return Compare(IntParam(c.parameter), c.compare, c.value);
    case MotionCondition::Kind::Float:
        return Compare(FloatParam(c.parameter), c.compare, c.value);
    }
    return false;
}

void MotionGraph::OnUpdate() {
    if (state_.empty()) return;
    stateTime_ += Host::Current().DeltaTime();
    for (const auto& t : graph_.transitions) {
        // A transition from any state does not restart the state it leads to.
        if (t.from.empty() ? t.to == state_ : t.from != state_) continue;
        // A state of length 2 can be left at the first update where its clock reaches 2; with
        // length 0 this test passes at once.
        if (t.afterLength && stateTime_ + kTimeEpsilon < StateLength()) continue;
        bool all = true;
        for (const auto& c : t.when) all = all && Holds(c);
        if (!all) continue;
        // Triggers are used up only by the transition taken, and before Enter, so one set by a
        // change handler survives for the next update.
        for (const auto& c : t.when)
            if (c.kind == MotionCondition::Kind::Trigger) ClearTrigger(c.parameter);
        Enter(t.to);
        // One step per update, with list order as priority. A handler may have replaced the graph,
        // so the loop must not go on over the old transitions.
        return;
    }
}

} // namespace engine
