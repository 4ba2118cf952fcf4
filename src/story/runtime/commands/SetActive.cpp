/*
 * Switches an object on or off according to two operands. The untyped LoadData checks its list and
 * passes it to the typed one, which writes the literals only, so a variable reference set in an
 * operand still wins when OnEnter reads it.
 */
#include "story/runtime/commands/SetActive.h"

#include "engine/Log.h"

namespace Quillon {

void SetActive::OnEnter() {
    const engine::Handle<engine::Object> target = _targetGameObject.Value();
    // An object already being destroyed counts as missing.
    if (engine::Object* object = target.Get(); object && !object->IsDestroying()) object->Activate(activeState.Value());
    else engine::Log::Warning(GetLocationIdentifier() + ": the target object is missing; nothing is activated");
    Continue();
}

void SetActive::LoadData(engine::Object* target, bool state) {
    _targetGameObject.val = target ? target->GetHandle() : engine::Handle<engine::Object>();
    activeState.val = state;
}

void SetActive::LoadData(const std::vector<std::any>& data) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a short list
    // and a wrong type meet in one check and leave the operands unchanged. The type must match
    // exactly: an int 1 is no bool.
    engine::Object* const* target = data.size() > 0 ? std::any_cast<engine::Object*>(&data[0]) : nullptr;
    const bool* state = data.size() > 1 ? std::any_cast<bool>(&data[1]) : nullptr;
    if (!target || !state) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a target object and a state");
        return;
    }
    LoadData(*target, *state);
}

std::string SetActive::GetSummary() const {
    return _targetGameObject.Description() + " = " + activeState.Description();
}

} // namespace Quillon
