/*
 * Makes itself the current instance and looks up its text and slider once, on waking; a handle is
 * left unset when nothing is found.
 */
#include "widgets/TimeOut.h"

#include "engine/Object.h"

void TimeOut::OnWake() {
    instance.Take(*this);
    if (auto* text = GetObject().FindInChildren<engine::UiText>(true)) TimeText = text->GetHandle<engine::UiText>();
    if (auto* slider = GetObject().FindInChildren<engine::UiSlider>(true))
        cachedSlider = slider->GetHandle<engine::UiSlider>();
}
