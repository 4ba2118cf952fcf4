/*
 * Passes the note to the scene's panel and continues the flow when the panel calls back. With no
 * panel, or when loading throws, it continues directly, so a note that cannot be shown does not
 * hold up the story.
 */
#include "story/runtime/say/NotificationCommand.h"

#include <exception>

#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "flowchart/MissingPiece.h"
#include "story/runtime/say/NotificationPanel.h"

namespace Quillon {

void NotificationCommand::OnEnter() {
    NotificationPanel* panel = NotificationPanel::instance.Get();
    if (!panel) {
        MissingPiece::Report("notification panel",
                             GetLocationIdentifier() + ": the scene has no notification panel; notes are not shown");
        Continue();
        return;
    }
    try {
        // The panel may keep this callback until a long note is tapped, so it holds a handle and
        // does nothing if the command is gone by then.
        panel->LoadPanel(text, _hideTime, [self = GetHandle<NotificationCommand>()] {
            if (auto* command = self.Get()) command->Continue();
        });
    } catch (const std::exception& e) {
        // A panel without its note template: the note is lost, the story is not.
        engine::Log::Error(GetLocationIdentifier() + ": the note cannot be shown: " + e.what());
        Continue();
    }
}

void NotificationCommand::LoadData(const std::vector<std::any>& data) {
    text.clear();
    if (data.empty()) return;
    // The pointer form of any_cast gives null on another type instead of throwing.
    if (const auto* s = std::any_cast<std::string>(&data[0])) text = *s;
    else if (const auto* c = std::any_cast<const char*>(&data[0]); c && *c) text = *c;
}

std::string NotificationCommand::GetStringId() const {
    const Flowchart* flowchart = GetFlowchart();
    return "NOTIFICATION." + (flowchart ? flowchart->localizationId : std::string()) + "." + std::to_string(ItemId());
}

} // namespace Quillon
