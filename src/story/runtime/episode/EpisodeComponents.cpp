/*
 * Ties the episode room's types to text names in the registry, and their members to text keys.
 * Flowchart commands go through RegisterCommand, the other components through the registry itself.
 * The compiler checks the member pointers but not the texts beside them, so a misspelt key still
 * builds.
 */
#include "story/runtime/episode/EpisodeComponents.h"

#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flowchart/CommandRegistration.h"
#include "story/assets/current/Cover.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/episode/Episode.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/episode/GameManager.h"
#include "story/runtime/episode/OldSeries.h"
#include "story/runtime/episode/SeriesEnd.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "story/runtime/episode/VariablePref.h"

namespace Quillon {

void RegisterEpisodeComponents(engine::ComponentRegistry& registry) {
    {
        auto b = RegisterCommand<Episode>(registry, "Episode");
        b.Field("EpisodeNumber", &Episode::EpisodeNumber);
        b.Field("EpisodeName", &Episode::EpisodeName);
        b.Field("EpisodeText", &Episode::EpisodeText);
        b.Field("description", &Episode::description);
    }
    {
        // Unlike EndSeriesUI further down, this card lists its object handles with Field too, not
        // with Ref.
        auto b = registry.Register<EpisodePanel>("EpisodePanel");
        b.Field("fadeDuration", &EpisodePanel::fadeDuration);
        b.Field("fadeTweenType", &EpisodePanel::fadeTweenType);
        b.Field("numberEpisode", &EpisodePanel::numberEpisode);
        b.Field("nameEpisode", &EpisodePanel::nameEpisode);
        b.Field("episodeText", &EpisodePanel::episodeText);
        b.Field("group", &EpisodePanel::group);
        b.Field("canvasGroup", &EpisodePanel::canvasGroup);
        b.Field("fadeWhenDone", &EpisodePanel::fadeWhenDone);
        b.Field("targetAlpha", &EpisodePanel::targetAlpha);
        b.Field("fadeCoolDownTimer", &EpisodePanel::fadeCoolDownTimer);
    }
    {
        // The members variableInfos and esi have no entry here: each run of the command fills them
        // anew.
        auto b = RegisterCommand<SeriesEnd>(registry, "SeriesEnd");
        b.Field("endSeriesUI", &SeriesEnd::endSeriesUI);
        b.Field("infos", &SeriesEnd::infos);
        b.Field("duration", &SeriesEnd::duration);
        b.Field("fadeColor", &SeriesEnd::fadeColor);
    }
    registry.Register<EndSeriesUI>("EndSeriesUI")
        .Field("variablePref", &EndSeriesUI::variablePref)
        .Field("adsPref", &EndSeriesUI::adsPref)
        .Asset("coinsSprite", &EndSeriesUI::coinsSprite)
        .Asset("cover", &EndSeriesUI::cover)
        .Ref("content", &EndSeriesUI::content)
        .Ref("contentAds", &EndSeriesUI::contentAds)
        .Field("loadingScreenGO", &EndSeriesUI::loadingScreenGO)
        .Ref("menuButton", &EndSeriesUI::menuButton);
    registry.Register<VariablePref>("VariablePref")
        .Ref("statCounterText", &VariablePref::statCounterText)
        .Ref("statDescriptionText", &VariablePref::statDescriptionText)
        .Ref("statIcon", &VariablePref::statIcon);
    // The builder is kept in a variable because NamesBlocks needs it again after the fields. The
    // key lists _op and _content have no entry, as they hold only what the running scene loaded.
    auto startOrLoad = RegisterCommand<StartOrLoad>(registry, "StartOrLoad");
    startOrLoad.Ref("startObject", &StartOrLoad::startObject)
        .Field("StartBlock", &StartOrLoad::StartBlock)
        .Field("_ref", &StartOrLoad::_ref);
    // A start object takes the start block's place.
    NamesBlocks(startOrLoad, "StartBlock", [](const StartOrLoad& c) {
        // Follows the choice in StartOrLoad::SaveLoad, where a start object wins over the block.
        // With no start object and StartBlock "Intro" the list is {"Intro"}; with one it is empty,
        // even if StartBlock still holds a name.
        return c.startObject ? std::vector<std::string>() : std::vector{c.StartBlock};
    });
    registry.Register<GameManager>("GameManager");
    registry.Register<OldSeries>("OldSeries");
}

} // namespace Quillon
