#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "story/assets/characters/CharacterElements.h"

// The portrait of a say dialog: five picture layers (body, outfit, hairstyle, accessory, emotion),
// the accessory sub-slots of an AccessoryItems on the same object, and a container of extra-element
// images that goes behind or in front of the layers. Draw shows one layer set.
class CharacterDialogElements : public engine::Component {
public:
    static constexpr float DefaultWidth = 1200;
    static constexpr float DefaultHeight = 2500;

    // The extra-element images of every portrait, keyed "{portrait object's name}_{picture's
    // instance number}". Made once for the process: a portrait that wakes keeps the images other
    // portraits drew, so HideCharacterElements still finds and removes them. Weak handles, so an
    // image gone with its scene simply drops out.
    static std::map<std::string, engine::Handle<engine::UiImage>>& allElements();

    float width = DefaultWidth;   // of an extra-element image
    float height = DefaultHeight; // of an extra-element image
    engine::Handle<engine::UiRect> content;
    engine::Handle<engine::UiImage> clothImage;
    engine::Handle<engine::UiImage> hairImage;
    engine::Handle<engine::UiImage> emotionImage;
    engine::Handle<engine::UiImage> raceImage;
    engine::Handle<engine::UiImage> jewelryImage;
    engine::Handle<engine::Object> characterElements; // the container of the extra-element images
    engine::Vector2 anchoredPos;
    float defaultX = 1; // the horizontal scale the portrait had when it woke

    const engine::Vector2& AnchoredPos() const { return anchoredPos; }
    engine::UiRect* Content() const { return content.Get(); }
    engine::UiImage* HairImage() const { return hairImage.Get(); }
    engine::UiImage* ClothImage() const { return clothImage.Get(); }
    engine::UiImage* EmotionImage() const { return emotionImage.Get(); }

    // Shows the layer set: mirroring, the five layers with their material, the accessory sub-slots
    // and the extra elements (after removing those of every earlier drawing).
    void Draw(const CharacterElements& ce);

    // Destroys every extra-element image of every portrait and empties the registry.
    static void HideCharacterElements();

protected:
    void OnWake() override;
};
