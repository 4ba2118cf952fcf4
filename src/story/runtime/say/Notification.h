#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace Quillon {

// One shown notification. Its state is plain (what it says, its counter, icon and opacity) so that
// any front end can draw it.
class Notification : public engine::Component {
public:
    std::string note;        // the note text
    std::string statCounter; // the counter text ("+5")
    std::shared_ptr<engine::Sprite> icon;
    float m_fadeDuration = 0.5f;
    float alpha = 1;               // current opacity, 0..1
    bool removeWhenHidden = false; // set on the copies the panel shows

protected:
    // A shown copy is removed once it has faded out and been switched off.
    void OnDisabled() override;
};

} // namespace Quillon
