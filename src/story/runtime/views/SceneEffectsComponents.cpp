/*
 * Builds the table that ties the names used in documents to the C++ types and members behind them.
 * An entry names a type and then chains its members: plain values through Field, handles through
 * Ref, lists of handles through Refs, and one texture through a custom reader and writer. Commands
 * such as FadeToView go through RegisterCommand, while components such as View use the registry's
 * own Register. The strings are the document side of the mapping, so a member can be renamed while
 * its string has to stay.
 */
#include "story/runtime/views/SceneEffectsComponents.h"

#include <stdexcept>

#include "flowchart/CommandRegistration.h"
#include "story/runtime/say/SpaceRect.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/views/BackgroundValues.h"
#include "story/runtime/views/BackgroundView.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/CustomBackground.h"
#include "story/runtime/views/FadeToView.h"
#include "story/runtime/views/FlashBackEffect.h"
#include "story/runtime/views/Flashback.h"
#include "story/runtime/views/MoveToView.h"
#include "story/runtime/views/SetBackground.h"
#include "story/runtime/views/SetCustomBackgroundCommand.h"
#include "story/runtime/views/View.h"
#include "story/runtime/views/ViewUpscale.h"
#include "story/scene/MotionCue.h"
#include "story/scene/SceneMusicManager.h"
#include "story/scene/SwipeDetector.h"

void RegisterSceneEffectsComponents(engine::ComponentRegistry& registry) {
    using namespace Quillon;
    using engine::Json;
    registry.Register<View>("View")
        .Field("viewSize", &View::viewSize)
        .Field("primaryAspectRatio", &View::primaryAspectRatio)
        .Field("secondaryAspectRatio", &View::secondaryAspectRatio);
    registry.Register<ViewUpscale>("ViewUpscale");
    registry.Register<BackgroundView>("BackgroundView")
        .Ref("AUTHOR", &BackgroundView::AUTHOR)
        .Ref("GG", &BackgroundView::GG)
        .Ref("NPC", &BackgroundView::NPC)
        .Ref("START", &BackgroundView::START);
    // The spellings `BackgroungManager` and `Backgroung` are document names; with a changed string
    // here, documents that use the present one would no longer find their entry.
    registry.Register<BackgroungManager>("BackgroungManager")
        .Refs("Backgroung", &BackgroungManager::Backgroung)
        .Field("BackgroundAssets", &BackgroungManager::BackgroundAssets)
        .Ref("AUTHOR", &BackgroungManager::AUTHOR)
        .Ref("GG", &BackgroungManager::GG)
        .Ref("NPC", &BackgroungManager::NPC)
        .Ref("START", &BackgroungManager::START)
        .Ref("CurrentBack", &BackgroungManager::CurrentBack);
    // No members are listed, because the fade's texture and alpha are kept by the overlay and not
    // by this component.
    registry.Register<CameraManager>("CameraManager");
    registry.Register<Flashback>("Flashback");
    // The next three calls pass the same registry on, so their entries land beside the ones listed
    // here.
    RegisterMusicManager(registry);
    RegisterSwipeDetector(registry);
    RegisterMotionCue(registry);
    // `script` and `targetCamera` may stay unset in a document, because the command looks both up
    // when it starts.
    RegisterCommand<SetBackground>(registry, "SetBackground")
        .Field("background", &SetBackground::background)
        .Field("BackgroundAnim", &SetBackground::BackgroundAnim)
        .Ref("script", &SetBackground::script)
        .Field("duration", &SetBackground::duration)
        .Field("fadeColor", &SetBackground::fadeColor)
        .Ref("targetView", &SetBackground::targetView)
        .Field("IsCutscene", &SetBackground::IsCutscene)
        .Ref("targetCamera", &SetBackground::targetCamera);
    RegisterCommand<FadeToView>(registry, "FadeToView")
        .Field("duration", &FadeToView::duration)
        .Field("fadeOut", &FadeToView::fadeOut)
        .Ref("targetView", &FadeToView::targetView)
        .Field("waitUntilFinished", &FadeToView::waitUntilFinished)
        .Field("fadeColor", &FadeToView::fadeColor)
        .Custom(
            "fadeTexture",
            [](FadeToView& c, const Json& v, engine::ReadContext&) {
                // Null clears the texture, which makes the command fall back to a solid
                // `fadeColor`. An object may leave out keys: {"width": 64} gives a white texture
                // of 64 by 32. Any other kind of value is refused with an exception.
                if (v.is_null()) c.fadeTexture = nullptr;
                else if (v.is_object())
                    c.fadeTexture = engine::ColourTexture::Solid(v.value("colour", engine::Colour::White()),
                                                                 v.value("width", 32), v.value("height", 32));
                else throw std::runtime_error("expected a texture {colour, width, height} or null");
            },
            [](const FadeToView& c, engine::WriteContext&) {
                // Writes the same three keys the reader takes, so a solid texture survives a round
                // trip, and an unset one becomes the null that the reader turns back into unset.
                const auto& t = c.fadeTexture;
                return t ? Json{{"colour", t->colour}, {"width", t->width}, {"height", t->height}} : Json(nullptr);
            })
        .Ref("targetCamera", &FadeToView::targetCamera)
        .Field("fadeTween", &FadeToView::fadeTween)
        .Field("orthoSizeTween", &FadeToView::orthoSizeTween)
        .Field("positionTween", &FadeToView::positionTween)
        .Field("rotationTween", &FadeToView::rotationTween);
    RegisterCommand<MoveToView>(registry, "MoveToView")
        .Field("duration", &MoveToView::duration)
        .Ref("targetView", &MoveToView::targetView)
        .Field("waitUntilFinished", &MoveToView::waitUntilFinished)
        .Ref("targetCamera", &MoveToView::targetCamera)
        .Field("orthoSizeTween", &MoveToView::orthoSizeTween)
        .Field("positionTween", &MoveToView::positionTween)
        .Field("rotationTween", &MoveToView::rotationTween);
    // The grey saturation is a compile-time constant of the class, so it has no entry and
    // documents cannot change it.
    RegisterCommand<FlashBackEffect>(registry, "FlashBackEffect")
        .Refs("Canvases", &FlashBackEffect::Canvases)
        .Field("ShowFlashBack", &FlashBackEffect::ShowFlashBack)
        .Field("duration", &FlashBackEffect::duration)
        .Field("isFadeWhenExit", &FlashBackEffect::isFadeWhenExit)
        .Field("fadeColor", &FlashBackEffect::fadeColor)
        .Ref("targetCamera", &FlashBackEffect::targetCamera)
        .Ref("volume", &FlashBackEffect::volume);
    // `backgrounds` goes through Field as a whole, since its entries are structs mixing text, a
    // sprite and a handle, not bare handles.
    registry.Register<CustomBackground>("CustomBackground")
        .Field("variableKey", &CustomBackground::variableKey)
        .Field("backgrounds", &CustomBackground::backgrounds)
        .Ref("image", &CustomBackground::image);
    // Has no members to list: the variable key and the pictures belong to the CustomBackground
    // components it refreshes.
    RegisterCommand<SetCustomBackgroundCommand>(registry, "SetCustomBackgroundCommand");
    registry.Register<WaitUntilMouseClick>("WaitUntilMouseClick")
        .Field("idle_lim", &WaitUntilMouseClick::idle_lim)
        .Field("show", &WaitUntilMouseClick::show);
    registry.Register<SpaceRect>("SpaceRect")
        .Field("_minSpaceY", &SpaceRect::_minSpaceY)
        .Ref("_rect", &SpaceRect::_rect);
}
