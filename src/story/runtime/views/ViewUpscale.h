#pragma once
#include "engine/Component.h"

namespace Quillon {

// Fits the camera framing on its object to this device's screen: its primary aspect ratio becomes
// the screen's (in hundreds of pixels), so authors see the shape players get.
class ViewUpscale : public engine::Component {
protected:
    void OnWake() override;
};

} // namespace Quillon
