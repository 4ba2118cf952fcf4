/*
 * Keeps a chosen index within a list of options and the caption in step with it. List edits and
 * selections pass through SetValueWithoutNotify, which clamps and rewrites the caption; SetValue
 * then raises the event if the clamped index differs.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/UiText.h"

namespace engine {

// A choice of one option from a list; the caption shows the chosen option's text.
class UiDropdown : public Component {
public:
    struct Option {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    bool interactable = true;
    Handle<UiText> captionText;

    const std::vector<Option>& Options() const { return options_; }
    void SetOptions(std::vector<Option> options) {
        options_ = std::move(options);
        // Refits the old index to the new list without an event: index 4 becomes 1 when two
        // options remain.
        SetValueWithoutNotify(value_);
    }
    void AddOption(Option option) {
        options_.push_back(std::move(option));
        SetValueWithoutNotify(value_);
    }
    // The chosen option's index; 0 when the list is empty.
    int Value() const { return value_; }
    void SetValue(int index) {
        const int before = value_;
        SetValueWithoutNotify(index);
        if (value_ != before) valueChanged_.Raise(value_);
    }
    void SetValueWithoutNotify(int index) {
        // An empty list is handled first, since std::clamp needs its upper bound, here size - 1,
        // not to be below 0.
        value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
        if (auto* caption = captionText.Get())
            caption->SetText(options_.empty() ? std::string() : options_[value_].text);
    }
    Event<int>& ValueChanged() { return valueChanged_; }

private:
    std::vector<Option> options_;
    int value_ = 0;
    Event<int> valueChanged_;
};

} // namespace engine
