/*
 * Describes the interface components to the registry: each type gets a document name, and each
 * stored value a key tied to a member, an accessor pair or a pair of read and write functions. The
 * conversions ahead of RegisterUiComponents give the enums and the padding their JSON form. Keys
 * and enum names are the document format, so changing one stops existing documents from matching,
 * while the C++ members behind them can be renamed freely.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ui/UiAspect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiFitter.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLocalized.h"
#include "engine/ui/UiLocalizedImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace engine {

// Enums are written by name, so reordering their values leaves documents readable. When reading, a
// name missing from a table yields that table's first entry without an error, such as Standard for
// an unknown content type, so the first row acts as the default. The tables have to stay in the
// enums' own namespace, where the JSON library finds the generated functions by argument-dependent
// lookup.
NLOHMANN_JSON_SERIALIZE_ENUM(UiInput::ContentType, {{UiInput::ContentType::Standard, "Standard"},
                                                    {UiInput::ContentType::Email, "Email"},
                                                    {UiInput::ContentType::Password, "Password"}})
NLOHMANN_JSON_SERIALIZE_ENUM(UiLayout::Kind, {{UiLayout::Kind::Horizontal, "Horizontal"},
                                              {UiLayout::Kind::Vertical, "Vertical"},
                                              {UiLayout::Kind::Grid, "Grid"}})
NLOHMANN_JSON_SERIALIZE_ENUM(UiAlignment, {{UiAlignment::UpperLeft, "UpperLeft"},
                                           {UiAlignment::UpperCenter, "UpperCenter"},
                                           {UiAlignment::UpperRight, "UpperRight"},
                                           {UiAlignment::MiddleLeft, "MiddleLeft"},
                                           {UiAlignment::MiddleCenter, "MiddleCenter"},
                                           {UiAlignment::MiddleRight, "MiddleRight"},
                                           {UiAlignment::LowerLeft, "LowerLeft"},
                                           {UiAlignment::LowerCenter, "LowerCenter"},
                                           {UiAlignment::LowerRight, "LowerRight"}})
NLOHMANN_JSON_SERIALIZE_ENUM(UiFitter::Fit, {{UiFitter::Fit::Unconstrained, "Unconstrained"},
                                             {UiFitter::Fit::MinSize, "MinSize"},
                                             {UiFitter::Fit::PreferredSize, "PreferredSize"}})
template <class J>
void to_json(J& j, const UiLayout::Padding& p) {
    j = J{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
}
template <class J>
void from_json(const J& j, UiLayout::Padding& p) {
    // A side left out counts as 0, so {"left": 8} gives 8, 0, 0, 0. The values are handed over by
    // position, so their order has to agree with Padding's. A side that is present but holds a
    // string or null throws.
    p = {j.value("left", 0.0f), j.value("right", 0.0f), j.value("top", 0.0f), j.value("bottom", 0.0f)};
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<UiRect>("UiRect")
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("size", &UiRect::size)
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("localScale", &UiRect::localScale)
        .Field("rotation", &UiRect::rotation);
    // fillAmount goes through its accessors, so a loaded value takes the same route as one set
    // from code.
    registry.Register<UiImage>("UiImage")
        .Asset("sprite", &UiImage::sprite)
        .Field("colour", &UiImage::colour)
        .Property("fillAmount", &UiImage::FillAmount, &UiImage::SetFillAmount)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Asset("material", &UiImage::material)
        .Field("useSpriteMesh", &UiImage::useSpriteMesh);
    registry.Register<UiText>("UiText")
        .Property("text", &UiText::Text, &UiText::SetText)
        .Field("fontSize", &UiText::fontSize)
        .Field("colour", &UiText::colour)
        .Field("richText", &UiText::richText)
        .Field("ticking", &UiText::ticking)
        .Field("alignment", &UiText::alignment)
        .Field("visibleGlyphs", &UiText::visibleGlyphs);
    // Click actions are not registered as document data, so code has to add them to a button made
    // from a document.
    registry.Register<UiButton>("UiButton").Field("interactable", &UiButton::interactable);
    registry.Register<UiToggle>("UiToggle")
        .Field("interactable", &UiToggle::interactable)
        .Ref("graphic", &UiToggle::graphic)
        .Property("isOn", &UiToggle::IsOn, &UiToggle::SetIsOnWithoutNotify);
    registry.Register<UiInput>("UiInput")
        .Field("interactable", &UiInput::interactable)
        .Field("characterLimit", &UiInput::characterLimit)
        .Ref("textComponent", &UiInput::textComponent)
        .Property("contentType", &UiInput::GetContentType, &UiInput::SetContentType)
        .Property("text", &UiInput::Text, &UiInput::SetTextWithoutNotify);
    // The two bounds travel as one array, [min, max], so that SetRange receives them together; a
    // slider from 0 to 10 is stored as [0, 10]. Both elements are read with at, so an array
    // shorter than two throws instead of giving half a range.
    registry.Register<UiSlider>("UiSlider")
        .Field("interactable", &UiSlider::interactable)
        .Field("wholeNumbers", &UiSlider::wholeNumbers)
        .Custom(
            "range",
            [](UiSlider& s, const Json& v, ReadContext&) { s.SetRange(v.at(0).get<float>(), v.at(1).get<float>()); },
            [](const UiSlider& s, WriteContext&) {
                return Json::array({s.Min(), s.Max()});
            })
        .Property("value", &UiSlider::Value, &UiSlider::SetValueWithoutNotify);
    registry.Register<UiDropdown>("UiDropdown")
        .Field("interactable", &UiDropdown::interactable)
        .Ref("captionText", &UiDropdown::captionText)
        .Custom(
            "options",
            [](UiDropdown& d, const Json& v, ReadContext& ctx) {
                // Options are gathered in a local list first, so an entry that throws leaves the
                // dropdown's current options as they were.
                std::vector<UiDropdown::Option> options;
                for (const auto& o : v) {
                    // The text is required and a missing one throws, while the image stays null
                    // unless the entry names one.
                    UiDropdown::Option option{o.at("text").get<std::string>(), nullptr};
                    // The contains test has to come first, because indexing a const JSON object
                    // with an absent key is undefined. A null image counts the same as none.
                    if (o.contains("image") && !o["image"].is_null())
                        option.image = ctx.Assets().Load<Sprite>(o["image"].get<std::string>());
                    options.push_back(std::move(option));
                }
                d.SetOptions(std::move(options));
            },
            [](const UiDropdown& d, WriteContext& ctx) {
                // Starts as an array so that a dropdown without options writes [] and not null.
                Json list = Json::array();
                // The braces of key and value pairs become one object per option, in the shape the
                // reader above expects.
                for (const auto& o : d.Options()) list.push_back({{"text", o.text}, {"image", ctx.AssetKey(o.image)}});
                return list;
            })
        .Property("value", &UiDropdown::Value, &UiDropdown::SetValueWithoutNotify);
    registry.Register<UiGroup>("UiGroup")
        .Property("alpha", &UiGroup::Alpha, &UiGroup::SetAlpha)
        .Field("interactable", &UiGroup::interactable)
        .Field("blocksInput", &UiGroup::blocksInput)
        .Field("ignoreParentGroups", &UiGroup::ignoreParentGroups);
    registry.Register<UiLayout>("UiLayout")
        .Field("kind", &UiLayout::kind)
        .Field("childAlignment", &UiLayout::childAlignment)
        .Field("padding", &UiLayout::padding)
        .Field("spacing", &UiLayout::spacing)
        .Field("cellSize", &UiLayout::cellSize)
        .Field("cellSpacing", &UiLayout::cellSpacing)
        .Field("constraintCount", &UiLayout::constraintCount)
        .Field("controlChildWidth", &UiLayout::controlChildWidth)
        .Field("controlChildHeight", &UiLayout::controlChildHeight)
        .Field("expandChildWidth", &UiLayout::expandChildWidth)
        .Field("expandChildHeight", &UiLayout::expandChildHeight)
        .Field("reverseOrder", &UiLayout::reverseOrder);
    registry.Register<UiFitter>("UiFitter")
        .Field("horizontal", &UiFitter::horizontal)
        .Field("vertical", &UiFitter::vertical);
    registry.Register<UiAspect>("UiAspect").Field("ratio", &UiAspect::ratio);
    registry.Register<UiLocalizedImage>("UiLocalizedImage")
        .Ref("target", &UiLocalizedImage::target)
        .Property("key", &UiLocalizedImage::Key, &UiLocalizedImage::SetKey);
    registry.Register<UiLocalized>("UiLocalized")
        .Ref("target", &UiLocalized::target)
        .Property("key", &UiLocalized::Key, &UiLocalized::SetKey)
        .Custom(
            "fallback",
            [](UiLocalized& l, const Json& v, ReadContext&) {
                // null stands for no fallback, and the writer gives null back for that state, so
                // the absence survives saving and loading.
                l.SetFallback(v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>()));
            },
            [](const UiLocalized& l, WriteContext&) { return l.Fallback() ? Json(*l.Fallback()) : Json(nullptr); });
}

} // namespace engine
