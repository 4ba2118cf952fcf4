/*
 * Assembles the camera, sprites, background templates and background holder that scene commands
 * work on, then lets tests read the results from the holder, the camera, the colour grade and the
 * player's record. Sprites are made before the templates that refer to them, and the templates
 * before the holder that lists them. The story is bound next, and a single frame ends the setup so
 * that components start with a current story.
 */
#pragma once
#include <memory>
#include <string>

#include "common/Service.h"
#include "engine/AssetStore.h"
#include "engine/EngineComponents.h"
#include "engine/display/ColourGrade.h"
#include "engine/display/Placement.h"
#include "engine/display/SceneCamera.h"
#include "engine/display/ScreenFade.h"
#include "engine/display/WorldSprite.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/views/BackgroundView.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/CustomBackground.h"
#include "story/runtime/views/SceneEffectsComponents.h"
#include "story/runtime/views/View.h"

// An episode scene: a main camera with a colour grade, a background holder with its four views under
// "Views", and two background templates under an inactive "Templates" object:
//   Park  views GG (3,0) size 4, NPC (-3,0) size 4, AUTHOR (0,0) size 5, START (0,2) size 6
//   Room  views GG (2,1) size 3, NPC (-2,1) size 3, AUTHOR (0,1) size 3, no START; a picture child
//         "Picture" with a CustomBackground on the variable "Mood" (dark, light)
// The story "QY_Cover" is current and its playthrough is bound.
class SceneFixture : public StoryFlowchartFixture {
protected:
    SceneFixture() {
        engine::RegisterEngineComponents();
        RegisterSceneEffectsComponents();

        auto& cameraObject = host.CreateObject("Main Camera");
        cameraObject.SetTag(engine::SceneCamera::MainTag);
        camera = &cameraObject.Add<engine::SceneCamera>();
        // Backgrounds and views are placed at z 0, so the camera begins 10 units away from them.
        // CameraAt returns this z as well.
        camera->SetPosition({0, 0, -10});
        grade = &cameraObject.Add<engine::ColourGrade>();

        park = std::make_shared<engine::Sprite>(engine::Sprite{"park", 1080, 1920, "", ""});
        dark = std::make_shared<engine::Sprite>(engine::Sprite{"room_dark", 1080, 1920, "", ""});
        light = std::make_shared<engine::Sprite>(engine::Sprite{"room_light", 1080, 1920, "", ""});
        // The store receives the same shared sprites that the fixture keeps, so a test can compare
        // a displayed sprite with park, dark or light by pointer.
        engine::AssetStore::Shared().Put<engine::Sprite>("sprites/park", park);
        engine::AssetStore::Shared().Put<engine::Sprite>("sprites/room_dark", dark);
        engine::AssetStore::Shared().Put<engine::Sprite>("sprites/room_light", light);

        auto& templates = host.CreateObject("Templates");
        // Switched off before any child is added, so Park and Room are never built under an active
        // parent.
        templates.Activate(false);
        auto& parkObject =
            Template(templates, "Park", {{3, 0, 0}, 4}, {{-3, 0, 0}, 4}, {{0, 0, 0}, 5}, true, {{0, 2, 0}, 6});
        parkObject.Add<engine::WorldSprite>().sprite = park;
        auto& roomObject = Template(templates, "Room", {{2, 1, 0}, 3}, {{-2, 1, 0}, 3}, {{0, 1, 0}, 3}, false, {});
        auto& picture = host.CreateObject("Picture", &roomObject);
        // No sprite is set here, unlike on Park; the candidates are listed in the CustomBackground
        // below.
        picture.Add<engine::WorldSprite>();
        auto& custom = picture.Add<CustomBackground>();
        custom.variableKey = "Mood";
        custom.backgrounds = {{"dark", dark, {}}, {"light", light, {}}};

        auto& holderObject = host.CreateObject("Backgrounds");
        holder = &holderObject.Add<Quillon::BackgroungManager>();
        // Order counts for anything that picks a background by index: Park is 0 and Room is 1.
        holder->Backgroung = {parkObject.GetHandle(), roomObject.GetHandle()};
        auto& views = host.CreateObject("Views");
        holder->GG = HolderView(views, "GG");
        holder->NPC = HolderView(views, "NPC");
        holder->AUTHOR = HolderView(views, "AUTHOR");
        holder->START = HolderView(views, "START");
        // No template has a view at (9, 9), so a test can tell the holder's own start position
        // from one taken from a template. The size stays 5.
        engine::Placement::Of(holder->START->GetObject()).localPosition = {9, 9, 0};

        BindStory();
        StepFrames(1); // starts
    }

    // Has no constructors, so braces fill it in order: {{3, 0, 0}, 4} means position (3, 0, 0) and
    // size 4, and leaving the size out gives 5.
    struct ViewAt {
        engine::Vector3 position;
        float size = 5;
    };

    // Makes a background object whose views are its own children, so their positions are relative
    // to it.
    engine::Object& Template(engine::Object& parent, const std::string& name, ViewAt gg, ViewAt npc, ViewAt author,
                             bool withStart, ViewAt start) {
        auto& object = host.CreateObject(name, &parent);
        auto& views = object.Add<Quillon::BackgroundView>();
        views.GG = ViewObject(object, "GG", gg);
        views.NPC = ViewObject(object, "NPC", npc);
        views.AUTHOR = ViewObject(object, "AUTHOR", author);
        // Without a start view the START handle stays empty and the start argument is ignored,
        // which is why Room can pass {} for it.
        if (withStart) views.START = ViewObject(object, "START", start);
        return object;
    }
    engine::Handle<Quillon::View> ViewObject(engine::Object& parent, const std::string& name, ViewAt at) {
        auto& object = host.CreateObject(name, &parent);
        engine::Placement::Of(object).localPosition = at.position;
        auto& view = object.Add<Quillon::View>();
        view.viewSize = at.size;
        return view.GetHandle<Quillon::View>();
    }
    // Begins at the origin with size 5. Park's AUTHOR has the same values, so only the other
    // template views show a visible difference from this starting state.
    engine::Handle<Quillon::View> HolderView(engine::Object& parent, const std::string& name) {
        return ViewObject(parent, name, {{0, 0, 0}, 5});
    }

    // Makes "QY_Cover" the current story, as the menu does, and binds its playthrough.
    void BindStory() {
        auto service = std::make_shared<StoriesService>();
        Cover cover;
        cover.name = "QY_Cover";
        cover.scenePrefix = "QY";
        service->SetCurrentCover(cover);
        // The service is published only after its cover is set, so code that fetches it finds a
        // current story.
        Service<StoriesService>::Set(service);
    }
    // The name must equal the cover's name in BindStory, or tests would read a different record
    // from the one being played.
    PurchasedItems& Record() { return Player::GetOrCreatePurchasedItems("QY_Cover"); }
    StoryData& Data() { return *Record().Story(); }
    // An unset list and an empty one both come back as an empty vector. The result is a copy, so
    // changing it leaves the record alone.
    std::vector<std::string> Keys() { return Record().UnlockedCutscenes.value_or(std::vector<std::string>{}); }

    // Passes on the handle's pointer without dereferencing it, so a test can also check that no
    // background is up.
    engine::Object* Shown() const { return holder->CurrentBack.Get(); }
    float FadeAlpha() const { return Quillon::CameraManager::Instance()->FadeAlpha(); }
    engine::Vector3 CameraAt() const { return camera->Position(); }

    // These raw pointers refer to components of scene objects and do not own them; the sprites
    // below are shared with the asset store.
    engine::SceneCamera* camera = nullptr;
    engine::ColourGrade* grade = nullptr;
    Quillon::BackgroungManager* holder = nullptr;
    std::shared_ptr<engine::Sprite> park, dark, light;
};
