#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

// One variable row of a save-slot card: the variable's picture and its value in that playthrough.
class VariableMenu : public engine::Component {
public:
    engine::Handle<engine::UiText> text;
    engine::Handle<engine::UiImage> Icon;

protected:
    // A row lives only while its card shows: hidden, it goes.
    void OnDisabled() override { Destroy(); }
};
