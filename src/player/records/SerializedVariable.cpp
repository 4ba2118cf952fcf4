/*
 * Finds or appends saved variables by name in a list the caller owns; SetValue relies on
 * GetOrCreate for the entry and on its null result when there is no list.
 */
#include "player/records/SerializedVariable.h"

#include "common/Nullable.h"
#include "engine/Log.h"

SerializedVariable* SerializedVariable::GetOrCreate(const std::optional<std::string>& n,
                                                    const std::optional<std::string>& v,
                                                    const std::optional<std::string>& t, List* list) {
    if (list == nullptr) {
        engine::Log::Warning("No story is running: variable " + n.value_or("") + " is not kept");
        return nullptr;
    }
    auto& entries = common::EnsureList(*list);
    for (auto& entry : entries) {
        if (entry.name == n) return &entry;
    }
    entries.emplace_back(n, v, t);
    return &entries.back();
}

void SerializedVariable::SetValue(const std::optional<std::string>& n, const std::optional<std::string>& v,
                                  const std::optional<std::string>& t, List* list) {
    // A new entry already holds v, so the assignment matters for a found one: with {a, 1, X}
    // stored, setting a to 2 with type Y leaves {a, 2, X}.
    if (SerializedVariable* entry = GetOrCreate(n, v, t, list)) entry->value = v;
}

std::string SerializedVariable::ToString() const {
    return "Variable name:" + name.value_or("") + ":" + value.value_or("") + " TypeOf " + type.value_or("");
}
