#pragma once
#include <string>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"

namespace engine {

// A picture chosen by language: the key's text in the current language names the sprite to show (a
// title drawn as art, for one). With no translation, or a text that names no sprite, the picture is
// left as it was.
class UiLocalizedImage : public Component {
public:
    Handle<UiImage> target; // the UiImage on its own object when unset

    const std::string& Key() const { return key_; }
    void SetKey(std::string key);
    void Refresh();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string key_;
    Subscription languageChanged_;
};

} // namespace engine
