#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class Cover;
class LoadingScene;

// Starts a story's next episode from the menu: the episode must be released, and one without a saved
// position needs energy (else the dialog "NoHearts" offers the shop). The energy is spent by the
// episode, not here.
class EpisodeLoader : public engine::Component {
public:
    engine::Handle<LoadingScene> loadingScene;

    void Load(const Cover& cover);
    // The "Shop" answer of "NoHearts": the shop panel on its energy tab.
    static void OpenShop();
    // Restarts the story's season.
    void Reboot(const Cover& cover);
};
