/*
 * Finds the rectangle on waking and resizes it on each enabling, starting from the height it has
 * then. A picture height of 0 skips both calculations, which divide by it.
 */
#include "widgets/screen/ImageScale.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UiRect.h"
#include "widgets/screen/ScreenSize.h"

using engine::Log;

void ImageScale::OnWake() {
    if (!image)
        if (auto* own = GetObject().Get<engine::UiRect>()) image = own->GetHandle<engine::UiRect>();
    if (imageSize.y != 0) ratio = ScreenSize::Height() / imageSize.y;
}

void ImageScale::OnEnabled() {
    auto* rect = image.Get();
    if (!rect || imageSize.y == 0) return;
    const float w = ScreenSize::Width();
    float height = rect->size.y;
    float width = imageSize.x * height / imageSize.y;
    float d = 0;
    // A 1324 by 2048 picture at height 1024 is 662 wide. On a screen 1000 wide d is 338, giving
    // 1000 by 1362.
    if (width < w) {
        d = w - width;
        width += d;
        height += d;
    }
    rect->size = {width, height};
    Log::Info(Log::Format("({0}, {1}) {2} {3} {4}", rect->size.x, rect->size.y, d, width, w));
}
