/*
 * Builds a complete say dialog in code and gives tests the means to add lines, tap, and read back
 * what is displayed or saved. Say commands go into blocks of the inherited flowchart, and stepping
 * frames lets the writer and dialog work on them. The reading helpers look through one dialog
 * pointer, set in the constructor, while saves are counted from the recorded cloud traffic.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiFitter.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "player/Player.h"
#include "player/records/PlayerData.h"
#include "player/records/PurchasedItems.h"
#include "player/records/StoryData.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/CharacterDialogElements.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/current/Story.h"
#include "story/runtime/StoryFlowchartFixture.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/Writer.h"
#include "support/CurrentStory.h"
#include "support/TestCloud.h"

// A say dialog as scene content lays it out:
//   SayDialog (group, writer, dialog)
//     Panel
//       Box (rect 900 x 200, fitter)
//         StoryText (rect 860 x 160, text of size 40: 43 glyphs a line)
//       NameBox
//         NameText
//     Portrait (portrait with a body and an emotion layer)
// The story "QY_Cover" is current with the cloud user "u1"; every test starts with instant text off.
class SayFixture : public StoryFlowchartFixture {
protected:
    SayFixture() {
        BindCurrentStory();
        Player::PlayerData().instantText = false;
        dialog = &MakeDialog("SayDialog");
    }

    // Creates the object tree first, then hands its parts to the SayDialog as handles, and calls
    // Init last so that it finds every reference and the fade time in place. It can be called
    // again for a second dialog, but Shown, Visible and DialogActive keep reading the one in the
    // dialog field until a test reassigns it.
    Quillon::SayDialog& MakeDialog(const std::string& name) {
        auto& root = host.CreateObject(name);
        root.Add<engine::UiGroup>();
        auto& writer = root.Add<Quillon::Writer>();
        auto& say = root.Add<Quillon::SayDialog>();
        auto& panel = host.CreateObject("Panel", &root);
        auto& box = host.CreateObject("Box", &panel);
        box.Add<engine::UiRect>().size = {900, 200};
        box.Add<engine::UiFitter>();
        auto& story = host.CreateObject("StoryText", &box);
        // The text area is 40 units smaller than the box both ways: 900 - 860 and 200 - 160.
        story.Add<engine::UiRect>().size = {860, 160};
        auto& storyText = story.Add<engine::UiText>();
        // At this size a glyph takes 20 units, so 860 / 20 gives 43 glyphs a line. Changing the
        // size or the width moves the line breaks that tests count on.
        storyText.fontSize = 40;
        auto& nameBox = host.CreateObject("NameBox", &panel);
        auto& nameText = host.CreateObject("NameText", &nameBox).Add<engine::UiText>();
        auto& portraitObject = host.CreateObject("Portrait", &root);
        auto& portrait = portraitObject.Add<CharacterDialogElements>();
        // Each call adds one child with an image under the portrait. The lambda captures locals by
        // reference, so it must not outlive this method.
        auto layer = [&](const std::string& layerName) {
            auto& node = host.CreateObject(layerName, &portraitObject);
            return node.Add<engine::UiImage>().GetHandle<engine::UiImage>();
        };
        portrait.raceImage = layer("Race");
        portrait.emotionImage = layer("Emotion");
        say.storyText = storyText.GetHandle<engine::UiText>();
        say.nameText = nameText.GetHandle<engine::UiText>();
        say.nameObject = nameBox.GetHandle();
        say.dialogElements = portrait.GetHandle<CharacterDialogElements>();
        say.writer = writer.GetHandle<Quillon::Writer>();
        say.fadeDuration = 0.1f;
        say.Init();
        return say;
    }

    // A speaker with a plain drawer and one portrait named after it.
    Quillon::Character& MakeCharacter(const std::string& name, const std::string& nameKey) {
        auto& object = host.CreateObject(name);
        auto& character = object.Add<Quillon::Character>();
        character.nameText = nameKey;
        auto picture = std::make_shared<engine::Sprite>();
        // A character called "Ann" gets a portrait named "Ann_portrait"; the name key plays no
        // part in it.
        picture->name = name + "_portrait";
        character.portraits = {picture};
        object.Add<ExtendedCharacter>();
        return character;
    }

    Quillon::Say& Line(Quillon::Block& block, const std::string& text, Quillon::Character* speaker = nullptr) {
        auto& say = block.AddCommand<Quillon::Say>();
        say.storyText = text;
        // Called for a null speaker too, which is how a line without a speaker is made.
        say._Character(speaker);
        return say;
    }

    void Tap() {
        // The tap is only queued here; the two frames after it give the scene time to act on it.
        engine::InputState::QueueTap(10, 10);
        StepFrames(2);
    }

    StoryData& Data() { return *Story::GetStoryData(); }
    std::string Shown() const { return dialog->storyText->Text(); }
    // Shown returns the text set on the label, while this is its visible glyph count, so the two
    // can differ while a line is being written.
    int Visible() const { return dialog->storyText->visibleGlyphs; }
    bool DialogActive() const { return dialog->GetObject().IsActive(); }
    // The saves of the story's node: whole, or only its save points.
    std::size_t StoriesWrites() const {
        // Whole writes and partial updates are added up: one write and two updates count as 3.
        return cloud.db->WritesAt("users/u1/Stories/QY_Cover").size() +
               cloud.db->UpdatesAt("users/u1/Stories/QY_Cover").size();
    }

    // Constructed before the fixture's constructor body, so it is in place when the story is
    // bound. Its user must match the "u1" in the paths above.
    TestCloud cloud;
    Quillon::SayDialog* dialog = nullptr;
};
