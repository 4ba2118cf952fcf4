#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiImage.h"
#include "widgets/motion/ColourGradient.h"

// Tints a filling image (a progress ring, a bar) by how full it is: every frame its colour is the
// gradient at its fill amount.
class ImageFillGradient : public engine::Component {
public:
    ColourGradient _gradient;
    engine::Handle<engine::UiImage> _image; // its own image, taken when it wakes

protected:
    void OnWake() override;
    void OnUpdate() override;
};
