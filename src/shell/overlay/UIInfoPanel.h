#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

// A generic information panel: a header and a text over a body (the first child).
class UIInfoPanel : public engine::Component {
public:
    engine::Handle<engine::UiText> text;
    engine::Handle<engine::UiText> header; // may be absent

    void Load(const std::string& newText, const std::string& headerText);
};
