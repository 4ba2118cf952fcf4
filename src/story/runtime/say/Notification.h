#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"

namespace engine {
class UiGroup;
class UiImage;
class UiText;
} // namespace engine

namespace Quillon {

// One shown notification. Its state is plain (what it says, its counter, icon and opacity) so that
// any front end can draw it; the interface parts it names, when it names them, show that state.
class Notification : public engine::Component {
public:
    std::string note;        // the note text
    std::string statCounter; // the counter text ("+5")
    std::shared_ptr<engine::Sprite> icon;
    float m_fadeDuration = 0.5f;
    float alpha = 1;               // current opacity, 0..1
    bool removeWhenHidden = false; // set on the copies the panel shows

    // Where the state shows; any may be left out.
    engine::Handle<engine::UiText> noteText;
    engine::Handle<engine::UiText> counterText;
    engine::Handle<engine::UiImage> iconImage;
    engine::Handle<engine::UiGroup> canvasGroup;

    // Puts the state on the interface parts (every late update does).
    void Present() const;

protected:
    void OnStart() override { Present(); }
    void OnLateUpdate() override { Present(); }
    // A shown copy is removed once it has faded out and been switched off.
    void OnDisabled() override;
};

} // namespace Quillon
