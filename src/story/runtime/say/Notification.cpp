#include "story/runtime/say/Notification.h"

#include "engine/Object.h"

namespace Quillon {

void Notification::OnDisabled() {
    if (removeWhenHidden) GetObject().Destroy();
}

} // namespace Quillon
