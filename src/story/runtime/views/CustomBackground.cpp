/*
 * Picks a sprite by looking up one saved story variable and comparing its value with a list of
 * entries. The start of the component and a later refresh take the same path: read the value, find
 * the entry, then set or clear the renderer's sprite.
 */
#include "story/runtime/views/CustomBackground.h"

#include "common/Text.h"
#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"

void CustomBackground::OnStart() {
    if (!image)
        if (auto* own = GetObject().Get<engine::WorldSprite>()) image = own->GetHandle<engine::WorldSprite>();
    SetBackground();
}

void CustomBackground::SetBackground(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* renderer = image.Get()) renderer->sprite = std::move(sprite);
}

void CustomBackground::SetBackground() {
    const std::string value = GetVariableValue();
    // An empty value means missing or unset, so an entry with an empty `variableValue` is never
    // chosen. Among entries with the same value the first one wins.
    if (!value.empty())
        for (const auto& entry : backgrounds)
            if (common::EqualsIgnoreCase(entry.variableValue, value)) {
                SetBackground(entry.sprite);
                return;
            }
    SetBackground(nullptr);
}

std::string CustomBackground::GetVariableValue() const {
    const StoryData* data = Story::GetStoryData();
    if (data)
        for (const auto& v : data->VariablesForSaving().value_or(std::vector<SerializedVariable>{}))
            engine::Log::Warning(v.name.value_or("") + " : " + v.value.value_or("") + " - " + v.type.value_or(""));
    return GetVariableValue(variableKey, data);
}

std::string CustomBackground::GetVariableValue(const std::string& key, const StoryData* data) {
    if (!data || !data->VariablesForSaving()) return {};
    // The name must match exactly, case included, unlike the value comparison in SetBackground.
    for (const auto& v : *data->VariablesForSaving())
        if (v.name && *v.name == key) return v.value.value_or("");
    return {};
}
