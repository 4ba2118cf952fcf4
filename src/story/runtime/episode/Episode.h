#pragma once
#include <string>

#include "flowchart/Command.h"

namespace Quillon {

// Opens an episode with its title card: fills the scene's EpisodePanel, records the save point at
// itself (a player who leaves on the card comes back to it), hides the in-story overlay while the
// card is up, and continues once the card has been tapped away.
class Episode : public Command {
public:
    bool IsSavePoint() const override { return true; }
    int EpisodeNumber = 1;
    std::string EpisodeName = "EpisodeName";        // a localization key or the name itself
    std::string EpisodeText = "EpisodeDescription"; // a localization key or the description itself
    std::string description;                        // authoring note

    void OnEnter() override;
    void OnStopExecuting() override;
    std::string GetSummary() const override;
    Color GetButtonColor() const override { return {184 / 255.f, 210 / 255.f, 235 / 255.f, 1}; }

    // Localizable text.
    std::string GetStandardText() const { return EpisodeText; }
    void SetStandardText(const std::string& text) { EpisodeText = text; }
    std::string GetDescription() const { return description; }
    std::string GetStringId() const { return "EpisodeName"; }

    // The translation of a key (the text itself without one) on one trimmed line: authored texts
    // carry no-break spaces and line feeds that a one-line card cannot show.
    static std::string CardLine(const std::string& keyOrText);
};

} // namespace Quillon
