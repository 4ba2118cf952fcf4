#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/display/WorldSprite.h"

class StoryData;

// One picture of a variable-driven background and the variable value that selects it.
struct CustomBackgroundData {
    std::string variableValue;
    std::shared_ptr<const engine::Sprite> sprite;
    engine::Handle<engine::Object> gameObject; // kept for content; not read by the game
};

// A background picture chosen by a story variable: the entry whose value equals the variable's saved
// value (ignoring case) shows; with no value or no matching entry the picture is empty.
class CustomBackground : public engine::Component {
public:
    std::string variableKey;
    std::vector<CustomBackgroundData> backgrounds;
    engine::Handle<engine::WorldSprite> image; // its own picture when not set

    const std::vector<CustomBackgroundData>& Background() const { return backgrounds; }
    const std::string& Key() const { return variableKey; }

    // Refreshes the picture from the running story's save.
    void SetBackground();
    void SetBackground(std::shared_ptr<const engine::Sprite> sprite);
    // The saved value of the variable in the running story; logs every saved variable as a warning
    // line (a trace authors use to see why a variant shows). Empty when missing.
    std::string GetVariableValue() const;
    // The saved value in the given playthrough, without logging; empty when missing or no playthrough.
    std::string GetVariableValue(const StoryData* data) const { return GetVariableValue(variableKey, data); }
    static std::string GetVariableValue(const std::string& key, const StoryData* data);

protected:
    void OnStart() override;
};
