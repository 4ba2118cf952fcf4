/*
 * Cross-fades an image by leaving a copy of it behind while the image itself fades in from
 * transparent. Begin makes the copy and returns its handle, which the caller can later give to
 * FadeOutAndDestroy to remove it. The tweens hold the images by handle and look them up on each
 * use, since either may be destroyed during a fade.
 */
#include "engine/ui/UiCrossFade.h"

#include <exception>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiImage* UiCrossFade::Copy(UiImage& image, Object& parent, std::size_t siblingIndex) {
    Object& source = image.GetObject();
    Object* copy = nullptr;
    try {
        SceneDocument documents;
        const Json document = documents.Write({&source}, source.Name());
        copy = &documents.Instantiate(document, &parent, source.Name());
    } catch (const std::exception& e) {
        Log::Warning("Image " + source.Name() + " is copied without its parts: " + e.what());
        // The fallback copies the rect and picture by hand, so the fade can go ahead even when the
        // object cannot be written or rebuilt.
        copy = &Host::Current().CreateObject(source.Name(), &parent);
        if (const auto* rect = source.Get<UiRect>()) {
            auto& r = copy->Add<UiRect>();
            r.anchoredPosition = rect->anchoredPosition;
            r.size = rect->size;
            r.anchorMin = rect->anchorMin;
            r.anchorMax = rect->anchorMax;
            r.pivot = rect->pivot;
            r.localScale = rect->localScale;
            r.rotation = rect->rotation;
        }
        auto& bare = copy->Add<UiImage>();
        bare.sprite = image.sprite;
        bare.colour = image.colour;
        bare.preserveAspect = image.preserveAspect;
        bare.raycastTarget = image.raycastTarget;
        bare.material = image.material;
        bare.useSpriteMesh = image.useSpriteMesh;
    }
    copy->SetSiblingIndex(siblingIndex);
    UiImage* copied = copy->Get<UiImage>();
    // A copy that came back without an image gets a new one, so Begin can use the result
    // unchecked.
    return copied ? copied : &copy->Add<UiImage>();
}

Handle<UiImage> UiCrossFade::Begin(UiImage& image, double seconds) {
    Object* parent = image.GetObject().Parent();
    // Without a parent there is nowhere to put the copy; the empty handle makes FadeOutAndDestroy
    // return at once.
    if (!parent) return {};
    // Taking the image's own position pushes the image one step forward, so the copy lies behind it.
    UiImage* copy = Copy(image, *parent, image.GetObject().SiblingIndex());
    const Handle<UiImage> copyHandle = copy->GetHandle<UiImage>();
    const Handle<UiImage> imageHandle = image.GetHandle<UiImage>();
    // Has to follow the copying, or the copy would take over the zero alpha and show nothing
    // behind the image.
    image.SetAlpha(0);
    Tweens::Float(
        imageHandle, [imageHandle] { return imageHandle ? imageHandle->Alpha() : 1.0f; },
        [imageHandle](const float& a) {
            if (auto* i = imageHandle.Get()) i->SetAlpha(a);
        },
        1.0f, seconds)
        ->OnComplete([imageHandle, copyHandle] {
            auto* i = imageHandle.Get();
            auto* c = copyHandle.Get();
            // The image's sprite may have changed since Begin; the copy takes it over so that both
            // show the same picture.
            if (i && c) c->sprite = i->sprite;
        });
    return copyHandle;
}

void UiCrossFade::FadeOutAndDestroy(const Handle<UiImage>& copy, double delay, double seconds) {
    UiImage* image = copy.Get();
    if (!image) return;
    // The copy stays opaque through the delay: with delay 0.5 and seconds 2 it starts fading at
    // 0.5 and its object is destroyed at about 2.5.
    image->SetAlpha(1);
    Tweens::Kill(copy); // a fade still running on it would fight this one
    Tweens::Float(
        copy, [copy] { return copy ? copy->Alpha() : 0.0f; },
        [copy](const float& a) {
            if (auto* i = copy.Get()) i->SetAlpha(a);
        },
        0.0f, seconds)
        ->SetDelay(delay)
        .OnComplete([copy] {
            if (auto* i = copy.Get()) i->GetObject().Destroy();
        });
}

} // namespace engine
