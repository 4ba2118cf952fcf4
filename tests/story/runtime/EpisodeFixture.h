#pragma once
#include <filesystem>
#include <string>

#include "SayFixture.h"
#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/ContentDelivery.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "shell/startup/GameContent.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "support/OpenDialog.h"
#include "support/TempFolder.h"

// An episode scene built in code over the shipped content (shell, qy, localization), a stand-in menu
// scene "menuNew" and the story ZZ, whose shared wardrobe group holds cloth items 7, 3 and 5 and a
// hairstyle 9. The scene has a catalogue, the say dialog of SayFixture and the dialog service; the
// opening block "Opening" starts with StartOrLoad, whose start block is "Main".
class EpisodeFixture : public SayFixture {
protected:
    EpisodeFixture() {
        const auto fixtures = std::filesystem::path(STORIES_FIXTURES);
        const auto shipped = fixtures / ".." / ".." / "content";
        for (const char* package : {"shell", "qy", "localization"})
            std::filesystem::create_directory_symlink(std::filesystem::canonical(shipped / package),
                                                      folder.Path() / package);
        std::filesystem::create_directory_symlink(fixtures / "loading" / "menu", folder.Path() / "menu");
        std::filesystem::create_directory_symlink(fixtures / "episode" / "zz", folder.Path() / "zz");
        engine::ContentDelivery::Reset(folder.Path());
        engine::ContentDelivery::Shared().Attach(host);
        RegisterGameContent();
        engine::Localization::LoadFolder(folder.Path() / "localization");
        engine::Localization::SetLanguage("English");
        engine::Templates::Instantiate("Prefabs/ModalManager");

        db = &host.CreateObject("StoryDB").Add<StoryDB>();
        opening = &flowchart->AddBlock("Opening");
        start = &opening->AddCommand<Quillon::StartOrLoad>();
        start->StartBlock = "Main";
    }

    // A traced command with a chosen item id.
    TraceCommand& Traced(Quillon::Block& block, int id) {
        auto& c = block.AddCommand<TraceCommand>(journal, std::to_string(id));
        c.itemId = id;
        flowchart->NoteItemId(id);
        return c;
    }

    void Begin(int frames = 10) {
        flowchart->ExecuteBlock(opening);
        StepFrames(frames);
    }

    static Halden::UI::Modal::GenericModal* OpenDialog() { return dialogs::Open(); }
    static bool DialogShows(const std::string& key) { return dialogs::Shows(key); }
    void Press(const std::string& label) {
        ASSERT_NE(OpenDialog(), nullptr) << "no dialog to press " << label << " in";
        auto* button = dialogs::Button(label);
        ASSERT_NE(button, nullptr) << "no button " << label;
        button->Click();
        StepFrames(3);
    }

    TempFolder folder;
    StoryDB* db = nullptr;
    Quillon::Block* opening = nullptr;
    Quillon::StartOrLoad* start = nullptr;
};
