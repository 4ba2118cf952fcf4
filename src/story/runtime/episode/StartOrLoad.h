#pragma once
#include "common/Global.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "flowchart/Command.h"

namespace Quillon {

// The opening command of every episode scene. It makes the scene ready for the story being played
// (the story's shared wardrobe items join the catalogue, the cloud prices are read, the say dialogs
// are prepared, the saved variables and characters are put back) and then resumes the saved block
// at the saved command, or, without a usable save point, takes the episode-start snapshot and runs
// the start block. The opening block goes on past it once that is done.
//
// Content and price failures do not leave the episode waiting: they show "PreventiveWork", whose
// "OK" goes back to the menu.
class StartOrLoad : public Command {
public:
    static constexpr const char* CurrentStoryIDKey = "CurrentStoryID";
    static constexpr float SavedViewFade = 0.1f;

    engine::Handle<engine::Object> startObject; // a fresh episode shows this instead of a block
    std::string StartBlock;
    std::vector<std::string> _ref;     // stored; not used
    std::vector<std::string> _op;      // the shared wardrobe group's keys, released with the command
    std::vector<std::string> _content; // further loaded keys, released with the command

    // Keeps a device-local text value. The game points it at the device store at start-up
    // (BindDeviceKeys), so the story runtime needs no device service; left empty, the value is only
    // logged.
    static inline common::Hook<void(const std::string& key, const std::string& value)> StoreDeviceKey;

    void OnEnter() override;
    // Puts the save back (variables, characters) and starts or resumes the episode.
    void SaveLoad();
    // The episode-start snapshot: variables, characters and wardrobe as they are now.
    void SaveSeriesData();

    std::string GetSummary() const override { return StartBlock; }

protected:
    void OnDestroyed() override;

private:
    engine::Routine Starting();
    void RestoreVariables();
    void RestoreCharacters();
    void ShowSavedView(const std::string& viewID);
    void Fail(const std::string& reason);
};

} // namespace Quillon
