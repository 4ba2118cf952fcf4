#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Placement.h"
#include "engine/display/SceneCamera.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/View.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

// Two say dialogs as an episode scene lays them out, one on each side of the screen:
//   Left  (holder anchored at the left edge, (-300, -900)), portrait resting at (-300, -200)
//   Right (holder anchored at the right edge, (300, -900)), portrait resting at (300, -200)
// each  Dialog (SayDialog) / Holder (rect), CharacterImage (rect, image) / Portrait (layers, off) /
// Content. Anna and Ben are drawn characters; the narrator has no drawer. The main camera stands at
// (0, 0, -10); the active view stands at x 1.
//
// Say() hands a line to the animator the way the say command does; Run() steps the frames and keeps
// what a player would see after each one.
class ZEPFixture : public EngineTest {
protected:
    struct Dialog {
        Quillon::SayDialog* say = nullptr;
        engine::UiRect* holder = nullptr;
        engine::UiRect* image = nullptr; // the rectangle that slides
        engine::UiImage* picture = nullptr;
        CharacterDialogElements* layers = nullptr;
        engine::Object* layersObject = nullptr;
        engine::UiRect* content = nullptr;
        engine::Handle<engine::UiRect> imageHandle, contentHandle; // the samples survive the dialog

        float Alpha() const {
            const auto* group = contentHandle ? contentHandle->GetObject().Get<engine::UiGroup>() : nullptr;
            return group ? group->Alpha() : 1.0f;
        }
        engine::Vector2 At() const { return imageHandle ? imageHandle->anchoredPosition : engine::Vector2{}; }
    };

    struct Sample {
        double t;
        engine::Vector2 left, right;
        float cameraX;
        float leftAlpha, rightAlpha;
        int written;
    };

    ZEPFixture() {
        auto& cameraObject = host.CreateObject("Main Camera");
        cameraObject.SetTag(engine::SceneCamera::MainTag);
        camera = &cameraObject.Add<engine::SceneCamera>();
        camera->SetPosition({0, 0, -10});
        cameraHandle = camera->GetHandle<engine::SceneCamera>();

        auto& viewObject = host.CreateObject("AUTHOR");
        engine::Placement::Of(viewObject).localPosition = {1, 0, 0};
        view = &viewObject.Add<Quillon::View>();
        ZEP::ZEPAnimator::activeView = view->GetHandle<Quillon::View>();

        left = MakeDialog("Left", 0, {-300, -900}, {-300, -200});
        right = MakeDialog("Right", 1, {300, -900}, {300, -200});
        anna = &MakeCharacter("Anna", true);
        ben = &MakeCharacter("Ben", true);
        narrator = &MakeCharacter("Narrator", false);
        StepFrames(1, 0.01);
        start = host.Time();
    }

    Dialog MakeDialog(const std::string& name, float anchorX, engine::Vector2 holderAt, engine::Vector2 restAt,
                      engine::Scene* scene = nullptr) {
        Dialog d;
        auto& root = scene ? host.CreateObjectIn(*scene, name) : host.CreateObject(name);
        d.say = &root.Add<Quillon::SayDialog>();
        auto& holderObject = host.CreateObject("Holder", &root);
        d.holder = &holderObject.Add<engine::UiRect>();
        d.holder->anchorMin = {anchorX, 0};
        d.holder->anchorMax = {anchorX, 0};
        d.holder->anchoredPosition = holderAt;
        auto& imageObject = host.CreateObject("CharacterImage", &root);
        d.image = &imageObject.Add<engine::UiRect>();
        d.image->localScale = {0.8f, 0.8f, 1};
        d.picture = &imageObject.Add<engine::UiImage>();
        d.picture->colour = {1, 1, 1, 0.5f};
        auto& portrait = host.CreateObject("Portrait", &imageObject);
        portrait.Add<engine::UiRect>();
        d.layers = &portrait.Add<CharacterDialogElements>();
        d.layers->anchoredPos = restAt;
        d.content = &host.CreateObject("Content", &portrait).Add<engine::UiRect>();
        d.layers->content = d.content->GetHandle<engine::UiRect>();
        portrait.Activate(false);
        d.layersObject = &portrait;
        d.imageHandle = d.image->GetHandle<engine::UiRect>();
        d.contentHandle = d.content->GetHandle<engine::UiRect>();
        d.say->holder = d.holder->GetHandle<engine::UiRect>();
        d.say->characterImage = d.picture->GetHandle<engine::UiImage>();
        d.say->dialogElements = d.layers->GetHandle<CharacterDialogElements>();
        return d;
    }

    Quillon::Character& MakeCharacter(const std::string& name, bool drawn, engine::Scene* scene = nullptr) {
        auto& object = scene ? host.CreateObjectIn(*scene, name) : host.CreateObject(name);
        auto& character = object.Add<Quillon::Character>();
        if (drawn) object.Add<ExtendedCharacter>();
        return character;
    }

    // One say line: the dialog shows the speaker as its portrait owner, the draw action notes where
    // the portrait stood when it was drawn, the completion writes the line.
    void Say(Dialog& dialog, Quillon::Character* speaker) {
        dialog.say->character =
            speaker ? speaker->GetHandle<Quillon::Character>() : engine::Handle<Quillon::Character>();
        const std::string name = speaker ? speaker->GetObject().Name() : "nobody";
        auto* image = dialog.image;
        ZEP::ZEPAnimator::ShowMeTheMoney(
            dialog.say, speaker,
            [this, name, image] {
                drawnAt.push_back({name, image->anchoredPosition});
            },
            ZEP::ZEPAnimationType::DEFAULT,
            [this, name] {
                written.push_back(name);
                writtenAt.push_back(host.Time() - start);
            });
    }

    // Steps `seconds` in frames of 10 ms, keeping a sample after each.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / 0.01 + 0.5);
        for (int i = 0; i < frames; ++i) {
            host.Step(0.01);
            timeline.push_back({host.Time() - start, left.At(), right.At(),
                                cameraHandle ? cameraHandle->Position().x : 0.0f, left.Alpha(), right.Alpha(),
                                static_cast<int>(written.size())});
        }
    }

    // The time of the first sample that satisfies `test`; -1 when none does.
    double When(const std::function<bool(const Sample&)>& test) const {
        for (const auto& s : timeline)
            if (test(s)) return s.t;
        return -1;
    }
    const Sample& At(double t) const {
        for (const auto& s : timeline)
            if (s.t >= t - 1e-9) return s;
        return timeline.back();
    }
    // Restarts the clock the timeline and the written times count from.
    void Mark() {
        start = host.Time();
        timeline.clear();
        written.clear();
        writtenAt.clear();
        drawnAt.clear();
    }

    // Each chained stage may end a frame late (its timer is a float) and starts on the next frame.
    static constexpr double Slack = 0.035;
    // A slide's last eased value can round to its end one frame before the slide completes.
    static constexpr double Frame = 0.015;
    static bool Near(float a, float b) { return std::abs(a - b) < 1e-4f; }

    engine::SceneCamera* camera = nullptr;
    engine::Handle<engine::SceneCamera> cameraHandle;
    Quillon::View* view = nullptr;
    Dialog left, right;
    Quillon::Character* anna = nullptr;
    Quillon::Character* ben = nullptr;
    Quillon::Character* narrator = nullptr;
    double start = 0;
    std::vector<Sample> timeline;
    std::vector<std::string> written;
    std::vector<double> writtenAt;
    std::vector<std::pair<std::string, engine::Vector2>> drawnAt;
    LogCapture log;
};
