/*
 * Tells the component registry how each display component is read from and written to a document.
 * Field binds a member directly, Property goes through a getter and setter so that the setter's
 * limits hold for documents too, and Custom supplies its own reader and writer where the JSON
 * shape differs from the member. The names given are the document's keys, so renaming one breaks
 * documents that use it.
 */
#include "engine/display/DisplayComponents.h"

#include "engine/display/ColourGrade.h"
#include "engine/display/MotionGraph.h"
#include "engine/display/ParticleFx.h"
#include "engine/display/Placement.h"
#include "engine/display/SceneCamera.h"
#include "engine/display/ScreenFade.h"
#include "engine/display/SkeletalPlayer.h"
#include "engine/display/WorldSprite.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

// The order matters: with this macro an unlisted name reads as the first pair, so an unknown
// render mode becomes ScreenOverlay without an error.
NLOHMANN_JSON_SERIALIZE_ENUM(UiCanvas::RenderMode, {{UiCanvas::RenderMode::ScreenOverlay, "ScreenOverlay"},
                                                    {UiCanvas::RenderMode::ScreenCamera, "ScreenCamera"},
                                                    {UiCanvas::RenderMode::World, "World"}})

void RegisterDisplayComponents(ComponentRegistry& registry) {
    registry.Register<Placement>("Placement")
        .Field("localPosition", &Placement::localPosition)
        .Field("localRotation", &Placement::localRotation)
        .Field("localScale", &Placement::localScale);
    registry.Register<SceneCamera>("SceneCamera")
        .Property("orthographicSize", &SceneCamera::OrthographicSize, &SceneCamera::SetOrthographicSize)
        .Field("clearColour", &SceneCamera::clearColour)
        .Field("depth", &SceneCamera::depth);
    registry.Register<ScreenFade>("ScreenFade")
        .Custom(
            "texture",
            [](ScreenFade& f, const Json& v, ReadContext&) {
                if (!v.is_object()) throw std::runtime_error("expected a texture {colour, width, height}");
                // Missing members give a white 32 by 32 texture; Solid raises a width or height
                // below 1 to 1, so a width of 0 alone gives 1 by 32.
                f.SetTexture(ColourTexture::Solid(v.value("colour", Colour::White()), v.value("width", 32),
                                                  v.value("height", 32)));
            },
            [](const ScreenFade& f, WriteContext&) {
                const auto& t = f.Texture();
                // The texture's name is not written, as Solid leaves it empty.
                return t ? Json{{"colour", t->colour}, {"width", t->width}, {"height", t->height}} : Json(nullptr);
            })
        .Property("alpha", &ScreenFade::Alpha, &ScreenFade::SetAlpha);
    // The setter clamps to -100..100, so a document's 150 is held, and written back, as 100.
    registry.Register<ColourGrade>("ColourGrade")
        .Property("saturation", &ColourGrade::Saturation, &ColourGrade::SetSaturation);
    registry.Register<WorldSprite>("WorldSprite")
        .Asset("sprite", &WorldSprite::sprite)
        .Field("colour", &WorldSprite::colour)
        .Field("flipX", &WorldSprite::flipX)
        .Field("flipY", &WorldSprite::flipY)
        .Field("sortingLayer", &WorldSprite::sortingLayer)
        .Field("sortingOrder", &WorldSprite::sortingOrder)
        .Asset("material", &WorldSprite::material);
    // FromJson and SetGraph both check the graph and throw on a bad one. On success the component
    // starts in the graph's first state; only the graph is written back, not the current state or
    // the parameters.
    registry.Register<MotionGraph>("MotionGraph")
        .Custom(
            "graph", [](MotionGraph& m, const Json& v, ReadContext&) { m.SetGraph(MotionGraphData::FromJson(v)); },
            [](const MotionGraph& m, WriteContext&) { return m.Graph().ToJson(); });
    registry.Register<ParticleFx>("ParticleFx")
        .Field("duration", &ParticleFx::duration)
        .Field("looping", &ParticleFx::looping)
        .Field("playOnStart", &ParticleFx::playOnStart);
    registry.Register<SkeletalPlayer>("SkeletalPlayer")
        .Custom(
            "clips", [](SkeletalPlayer& p, const Json& v, ReadContext&) { p.clips = SkeletalClipsFromJson(v); },
            [](const SkeletalPlayer& p, WriteContext&) { return SkeletalClipsToJson(p.clips); })
        .Field("startClip", &SkeletalPlayer::startClip);
    registry.Register<UiCanvas>("UiCanvas")
        .Field("renderMode", &UiCanvas::renderMode)
        .Ref("camera", &UiCanvas::camera)
        .Field("sortOrder", &UiCanvas::sortOrder)
        .Field("scaleFactor", &UiCanvas::scaleFactor)
        .Field("referenceSize", &UiCanvas::referenceSize);
}

} // namespace engine
