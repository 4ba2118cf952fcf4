/*
 * Shows the episode's title card and holds the flow until it is dismissed. Entering hides the
 * overlay, cleans the texts, and records the save point before the panel opens. One callback then
 * restores the overlay and continues the command, whether the panel calls it or there is no panel.
 */
#include "story/runtime/episode/Episode.h"

#include "story/runtime/say/SayDialog.h"

#include "common/Text.h"
#include "engine/Log.h"
#include "engine/localization/Localization.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/views/EpisodeOverlay.h"

namespace Quillon {

namespace {

// Text made only of blanks gives an empty string. For "  ab " the first kept index is 2 and the
// last is 3, so the length is 3 - 2 + 1 = 2.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::string Episode::CardLine(const std::string& keyOrText) {
    std::string text = engine::Localization::Find(keyOrText).value_or(keyOrText);
    if (text.empty()) text = keyOrText;
    // No-break spaces must become plain ones before Trim, which does not strip them. "\r\n" goes
    // before "\n" so that a pair leaves one space and no stray "\r".
    text = common::ReplaceAll(std::move(text), "\u00A0", " ");
    text = common::ReplaceAll(std::move(text), "\r\n", " ");
    text = common::ReplaceAll(std::move(text), "\n", " ");
    return Trim(text);
}

void Episode::OnEnter() {
    EpisodeOverlay::Hide();
    EpisodeName = CardLine(EpisodeName);
    EpisodeText = CardLine(EpisodeText);
    std::string cardText = CustomTag::ReplaceActiveTags(EpisodeText);
    if (Flowchart* flowchart = GetFlowchart()) cardText = flowchart->SubstituteVariables(cardText, false);

    // Only in memory: the next say line sends the stories part to the cloud.
    if (StoryData* save = Story::GetStoryData()) {
        if (Block* block = ParentBlock()) save->savedBlock = block->BlockName();
        save->savedCommand = itemId;
    }

    auto self = GetHandle<Episode>();
    // The overlay returns even if the command no longer exists; only Continue depends on the
    // handle.
    auto done = [self] {
        EpisodeOverlay::Show();
        if (auto* command = self.Get()) command->Continue();
    };
    EpisodePanel* panel = EpisodePanel::GetEpisodePanel();
    if (!panel) {
        engine::Log::Warning("Episode: the scene has no title card; going on without it");
        done();
        return;
    }
    panel->Say(EpisodeNumber, EpisodeName, cardText, true, done);
}

void Episode::OnStopExecuting() {
    if (auto* dialog = SayDialog::ActiveSayDialog.Get()) dialog->Stop();
}

std::string Episode::GetSummary() const { return "\"" + engine::Localization::TextOrKey(EpisodeText) + "\""; }

} // namespace Quillon
