#pragma once

namespace engine {
class Object;
class UiGroup;
} // namespace engine

// Fades shared by panels. Each stops a fade of the same target still running before it starts, so
// the latest request decides what the target ends as.
struct UIEffects {
    // Fades the group to `alpha` in `timer` seconds; a fade to 0 deactivates the group's object when
    // it completes.
    static void SetAlpha(engine::UiGroup& group, float alpha, float timer);
    // Sets the alpha to `startAlpha` at once, then fades it to `alpha` in `timer` seconds.
    static void SetAlphaFadeIn(engine::Object& rect, float alpha, float timer, float startAlpha);
    // Fades to 0 in `timer` seconds, then deactivates the object.
    static void FadoutAndDisable(engine::Object& rect, float timer);
};
