/*
 * Starts the "menu" load on waking, through the LoadingScreen on the same object, and logs an
 * error when there is none.
 */
#include "shell/loading/MenuLoader.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "shell/loading/LoadingScreen.h"

void MenuLoader::OnWake() {
    auto* screen = GetObject().Get<LoadingScreen>();
    if (!screen) {
        engine::Log::Error("MenuLoader: no loading screen beside it");
        return;
    }
    (void)screen->Loader("menu", "", nullptr, nullptr, nullptr, ESpriteScaleType::FULL, 0);
}
