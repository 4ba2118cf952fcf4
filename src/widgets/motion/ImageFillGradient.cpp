/*
 * Keeps a handle to the image from waking and recolours it each update, doing nothing when the
 * handle is empty.
 */
#include "widgets/motion/ImageFillGradient.h"

#include "engine/Object.h"

void ImageFillGradient::OnWake() {
    if (auto* own = GetObject().Get<engine::UiImage>()) _image = own->GetHandle<engine::UiImage>();
}

void ImageFillGradient::OnUpdate() {
    if (auto* image = _image.Get()) image->colour = _gradient.Evaluate(image->FillAmount());
}
