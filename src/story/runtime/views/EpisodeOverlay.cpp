/*
 * Forwards show and hide calls to the current overlay, if one exists.
 */
#include "story/runtime/views/EpisodeOverlay.h"

void EpisodeOverlay::Show() {
    if (auto* overlay = current.Get()) overlay->ShowOverlay();
}

void EpisodeOverlay::Hide() {
    if (auto* overlay = current.Get()) overlay->HideOverlay();
}
