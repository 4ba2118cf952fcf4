/*
 * Ties the widget classes to the names and keys that scene documents use, so the registry can fill
 * components from a document and write them back. A registration gives the component's name and
 * then its stored members: plain values, references, assets, or a pair of read and write functions
 * where a member needs a JSON form of its own. The enum tables supply the text form of three enums
 * used by the screen adapters. State that exists only at run time is left unregistered.
 */
#include "widgets/WidgetComponents.h"

#include <stdexcept>

#include "common/Json.h"
#include "widgets/DestroyOnDisable.h"
#include "widgets/DontDestroy.h"
#include "widgets/FadeoutMenu.h"
#include "widgets/OnParticleStopped.h"
#include "widgets/SetInactive.h"
#include "widgets/SwipePanel.h"
#include "widgets/SwitchUIObject.h"
#include "widgets/TimeOut.h"
#include "widgets/ToggleObject.h"
#include "widgets/TopFadeOutTimer.h"
#include "widgets/UIObjectShowFadeout.h"
#include "widgets/links/ApplicationQuit.h"
#include "widgets/links/ButtonOpenURL.h"
#include "widgets/links/HyperLink.h"
#include "widgets/links/URLAction.h"
#include "widgets/motion/BGAnimator.h"
#include "widgets/motion/BGAnimator2.h"
#include "widgets/motion/ImageFillGradient.h"
#include "widgets/motion/Rotate.h"
#include "widgets/motion/ScrollingBackground.h"
#include "widgets/motion/TimeSwap.h"
#include "widgets/screen/BGUpscale.h"
#include "widgets/screen/BackgroundUpscale.h"
#include "widgets/screen/CanvasOptions.h"
#include "widgets/screen/CanvasScalerOptions.h"
#include "widgets/screen/ImageScale.h"
#include "widgets/screen/SpriteScale.h"

// These tables work in both directions. Text that is not listed does not fail but becomes the
// first entry, so a misspelt scale type reads as SCREEN_SIZE, and moving another entry to the
// front changes that fallback. They stand outside the unnamed namespace because the JSON library
// finds the conversions only in the enum's own namespace.
NLOHMANN_JSON_SERIALIZE_ENUM(ECanvasScaleType, {{ECanvasScaleType::SCREEN_SIZE, "SCREEN_SIZE"},
                                                {ECanvasScaleType::HEIGHT, "HEIGHT"},
                                                {ECanvasScaleType::WIDTH, "WIDTH"},
                                                {ECanvasScaleType::UPSCALE, "UPSCALE"},
                                                {ECanvasScaleType::TRANSFORM_UPSCALE, "TRANSFORM_UPSCALE"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasOptionsMode,
                             {{CanvasOptionsMode::DIVIDE, "DIVIDE"}, {CanvasOptionsMode::MULTIPLY, "MULTIPLY"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ESpriteScaleType, {{ESpriteScaleType::FULL, "FULL"},
                                                {ESpriteScaleType::PARTIAL, "PARTIAL"},
                                                {ESpriteScaleType::LOADING, "LOADING"}})

namespace {

using engine::Json;
using engine::ReadContext;
using engine::WriteContext;

} // namespace

// The strings are the document format. A C++ member can be renamed freely, but changing its string
// here cuts off documents that use the old one. A new widget needs an entry, and a new stored
// member needs a key, before a document can set it.
void RegisterWidgetComponents(engine::ComponentRegistry& registry) {
    // ---- screen adapters ----
    registry.Register<CanvasScalerOptions>("CanvasScalerOptions").Field("ecs", &CanvasScalerOptions::ecs);
    registry.Register<CanvasOptions>("CanvasOptions").Field("optionsMode", &CanvasOptions::optionsMode);
    registry.Register<SpriteScale>("SpriteScale").Field("scaleType", &SpriteScale::scaleType);
    registry.Register<ImageScale>("ImageScale")
        .Field("imageSize", &ImageScale::imageSize)
        .Ref("image", &ImageScale::image)
        .Field("ratio", &ImageScale::ratio)
        .Field("scaleType", &ImageScale::scaleType);
    registry.Register<BackgroundUpscale>("BackgroundUpscale")
        .Field("scale", &BackgroundUpscale::scale)
        .Ref("sr", &BackgroundUpscale::sr);
    // Registered by name alone, so a document can place one but sets no member of it.
    registry.Register<BGUpscale>("BGUpscale");

    // ---- animations ----
    registry.Register<ScrollingBackground>("ScrollingBackground")
        .Field("scrollSpeed", &ScrollingBackground::scrollSpeed)
        .Field("offset", &ScrollingBackground::offset)
        .Asset("material", &ScrollingBackground::material);
    registry.Register<Rotate>("Rotate").Field("angle", &Rotate::angle);
    // The gradient converts itself to and from JSON, so neither function uses its context.
    registry.Register<ImageFillGradient>("ImageFillGradient")
        .Custom(
            "_gradient",
            [](ImageFillGradient& g, const Json& v, ReadContext&) { g._gradient = ColourGradient::FromJson(v); },
            [](const ImageFillGradient& g, WriteContext&) { return g._gradient.ToJson(); })
        .Ref("_image", &ImageFillGradient::_image);
    registry.Register<BGAnimator>("BGAnimator").Field("timer", &BGAnimator::timer);
    // Each target mixes an object reference with numbers, so the list is converted by hand, with
    // the context turning references into objects and back. The reader and writer must use the
    // same four keys, or a saved value would fall back to its default on loading.
    registry.Register<BGAnimator2>("BGAnimator2")
        .Custom(
            "animationTargets",
            [](BGAnimator2& a, const Json& v, ReadContext& ctx) {
                // Refused here because a loop over a JSON object would walk its values as if they
                // were targets.
                if (!v.is_array()) throw std::runtime_error("expected a list of {go, minAlpha, maxAlpha, time}");
                // Filled aside and moved in at the end, so an entry that throws leaves the
                // component's previous list untouched.
                std::vector<AnimationSpeed> list;
                for (const auto& t : v) {
                    if (!t.is_object()) throw std::runtime_error("an animation target is a JSON object");
                    AnimationSpeed s;
                    // A missing key is passed on as JSON null. An entry whose object is not found
                    // still stays in the list, so the others keep their positions.
                    if (auto* o = ctx.ResolveObject(t.value("go", Json())); o) s.go = o->GetHandle();
                    // The defaults cover only missing keys. An entry with just a time of 2 gets
                    // alphas 0 and 1, while a number key holding text throws.
                    s.minAlpha = t.value("minAlpha", 0.0f);
                    s.maxAlpha = t.value("maxAlpha", 1.0f);
                    s.time = t.value("time", 1.0f);
                    list.push_back(s);
                }
                a.animationTargets = std::move(list);
            },
            [](const BGAnimator2& a, WriteContext& ctx) {
                // Made an array explicitly: a default Json is null, which the reader would refuse
                // when there are no targets.
                Json list = Json::array();
                // Pairs that each begin with a string become one JSON object per target, which is
                // the shape the reader checks for.
                for (const auto& s : a.animationTargets)
                    list.push_back({{"go", ctx.RefTo(s.go.Get())},
                                    {"minAlpha", s.minAlpha},
                                    {"maxAlpha", s.maxAlpha},
                                    {"time", s.time}});
                return list;
            });
    registry.Register<TimeSwap>("TimeSwap")
        .Field("hourToSwapDay", &TimeSwap::hourToSwapDay)
        .Field("hourToSwapNight", &TimeSwap::hourToSwapNight)
        .Refs("backgrounds", &TimeSwap::backgrounds)
        .Assets("startNewGameButton", &TimeSwap::startNewGameButton)
        .Assets("continueGameButton", &TimeSwap::continueGameButton)
        .Assets("watchAdButton", &TimeSwap::watchAdButton);

    // ---- panels ----
    registry.Register<FadeoutMenu>("FadeoutMenu")
        .Ref("content", &FadeoutMenu::content)
        .Field("timer", &FadeoutMenu::timer);
    registry.Register<TopFadeOutTimer>("TopFadeOutTimer");
    // isExpanded is not stored, since enabling the panel collapses it whatever the value was.
    registry.Register<SwipePanel>("SwipePanel")
        .Ref("panel", &SwipePanel::panel)
        .Field("collapsedY", &SwipePanel::collapsedY)
        .Field("expandedY", &SwipePanel::expandedY)
        .Field("animDuration", &SwipePanel::animDuration)
        .Ref("_swipeButton", &SwipePanel::_swipeButton);
    // A marker the document leaves unset is allowed: a slide towards it does nothing.
    registry.Register<SwitchUIObject>("SwitchUIObject")
        .Ref("UIObject", &SwitchUIObject::UIObject)
        .Field("timeToMove", &SwitchUIObject::timeToMove)
        .Ref("eyeToggle", &SwitchUIObject::eyeToggle)
        .Ref("ShowH", &SwitchUIObject::ShowH)
        .Ref("HideH", &SwitchUIObject::HideH)
        .Ref("CloseH", &SwitchUIObject::CloseH)
        .Field("posTweenType", &SwitchUIObject::posTweenType); // by number, as every document writes an easing
    registry.Register<UIObjectShowFadeout>("UIObjectShowFadeout");
    // Its handles are looked up below the object on waking, so a document does not name them.
    registry.Register<TimeOut>("TimeOut");
    // Refs is the list form of Ref; objects is a vector of handles.
    registry.Register<ToggleObject>("ToggleObject")
        .Field("isReverse", &ToggleObject::isReverse)
        .Refs("objects", &ToggleObject::objects);
    registry.Register<SetInactive>("SetInactive").Ref("go", &SetInactive::go);

    // ---- links, lifetime and hooks ----
    registry.Register<URLAction>("URLAction").Field("URL", &URLAction::URL);
    registry.Register<ButtonOpenURL>("ButtonOpenURL");
    registry.Register<HyperLink>("HyperLink");
    registry.Register<ApplicationQuit>("ApplicationQuit");
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<DestroyOnDisable>("DestroyOnDisable");
    // action and m_OnClick have no keys here, so other code has to supply them.
    registry.Register<OnParticleStopped>("OnParticleStopped");
}
