#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SingleInstance.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

// The countdown display of the framework's choice dialog: a text and a slider found below it.
class TimeOut : public engine::Component {
public:
    static inline engine::SingleInstance<TimeOut> instance; // the latest that woke
    engine::Handle<engine::UiText> TimeText;                // the first text below it, inactive ones included
    engine::Handle<engine::UiSlider> cachedSlider;          // the first slider below it, inactive ones included

protected:
    void OnWake() override;
};
