#pragma once
#include <cstddef>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Cross-fades an interface image from its old picture to a new one. A copy of the image, holding the
// old picture, is laid just behind it; the image itself fades in from transparent, so the caller puts
// the new picture into the image and it appears over the old one. The copy stays behind the image
// (it takes the new picture once the fade ends) until the owner fades it out with FadeOutAndDestroy.
// Every panel that swaps pictures this way (portrait accessories, look previews) uses this one helper.
class UiCrossFade {
public:
    static constexpr double FadeSeconds = 0.1;

    // A copy of the image's object (its components and children) under `parent` at `siblingIndex`.
    // The copy goes through the scene-document form; an image that cannot be written that way (it
    // refers outside itself) is copied as a bare rectangle and image. Null when the image has no
    // object to copy.
    static UiImage* Copy(UiImage& image, Object& parent, std::size_t siblingIndex);

    // Starts the cross-fade of `image` and hands back the copy holding its old picture (empty when
    // the image has no parent to lay the copy in).
    static Handle<UiImage> Begin(UiImage& image, double seconds = FadeSeconds);

    // Shows the copy fully, then after `delay` fades it out over `seconds` and destroys it.
    static void FadeOutAndDestroy(const Handle<UiImage>& copy, double delay = FadeSeconds,
                                  double seconds = FadeSeconds);
};

} // namespace engine
