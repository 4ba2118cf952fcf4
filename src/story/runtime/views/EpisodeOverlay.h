#pragma once
#include "engine/Handle.h"

namespace engine {
class Object;
}

// The heads-up overlay above a playing episode belongs to the app shell, above the story; the
// episode, its title card and its choice menus only hide and show it, through this interface (the
// shell's UIOverlay is the one).
class EpisodeOverlay {
public:
    virtual ~EpisodeOverlay() = default;

    // The overlay of the current scene: the latest one that woke.
    static inline engine::Handle<EpisodeOverlay> current;

    // Activates the current overlay's object and its content. Nothing without an overlay.
    static void Show();
    // Deactivates the current overlay's content; its object stays active.
    static void Hide();

    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
    virtual engine::Object& OverlayObject() = 0;
};
