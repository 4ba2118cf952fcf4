#pragma once
#include <string>
#include <vector>

#include "engine/Colour.h"
#include "engine/Handle.h"
#include "flowchart/Command.h"
#include "flowchart/VariableInfo.h"
#include "story/runtime/episode/EndSeriesUI.h"

namespace Quillon {

// The last command of an episode: closes the episode in the save (no save point, progress to the
// next episode, 2 coins), then, behind a fade, puts the summary of the changed stats on screen.
class SeriesEnd : public Command {
public:
    std::string endSeriesUI;                 // template carrying an EndSeriesUI
    std::vector<std::string> infos;          // debug lines of the stat values, rebuilt on each run
    std::vector<VariableInfo> variableInfos; // one per stat alias, rebuilt on each run
    float duration = 0.75f;                  // each half of the fade
    engine::Colour fadeColor{1, 1, 1, 1};
    engine::Handle<EndSeriesUI> esi; // the summary this run made

    void OnEnter() override;
    std::string GetSummary() const override { return endSeriesUI.empty() ? "Error: no summary template" : endSeriesUI; }
    Color GetButtonColor() const override { return {235 / 255.f, 191 / 255.f, 217 / 255.f, 1}; }

private:
    void CloseEpisode();
    void CollectStats();
    void MakeSummary();
    void ShowSummary();
};

} // namespace Quillon
