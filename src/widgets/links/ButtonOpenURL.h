#pragma once
#include <string>

#include "engine/Component.h"
#include "widgets/links/LinkOpener.h"

// Opens an address a scene binding passes it.
class ButtonOpenURL : public engine::Component {
public:
    bool OpenUrl(const std::string& url) { return LinkOpener::Open(url); }
};
