/*
 * Registers the menu's component types under the names that scene documents use and ties each
 * document key to a member. Plain values, references and assets are bound directly, while easings,
 * slide directions and button calls go through custom read and write functions. Those readers
 * throw on a value they do not know, so a mistake shows when the document is read and not when a
 * button is pressed. Type names and keys belong to the document format, odd spellings included, so
 * renaming one means changing the documents too.
 */
#include "shell/menu/MenuComponents.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "shell/loading/LoadingScene.h"
#include "shell/menu/AnimMove.h"
#include "shell/menu/CoverUI.h"
#include "shell/menu/Covers.h"
#include "shell/menu/EpisodeLoader.h"
#include "shell/menu/MenuButton.h"
#include "shell/menu/Migrator.h"
#include "shell/menu/Reboot.h"
#include "shell/menu/StoryMenuMarkers.h"
#include "shell/menu/StoryPreview.h"
#include "shell/menu/VariablesReset.h"
#include "shell/slots/SlotStoryView.h"
#include "shell/slots/SlotsPreview.h"
#include "shell/slots/VariableMenu.h"
#include "story/assets/current/Cover.h"

namespace {

// Easings are written by number, in the order of engine::Ease, as the other interface documents do;
// a number outside that order is refused rather than read as an easing that does not exist.
constexpr int EaseCount = static_cast<int>(engine::Ease::Curve) + 1;

engine::Ease EaseFrom(const engine::Json& value) {
    const int number = value.get<int>();
    // Tested before the cast, because a cast would accept numbers that name no easing. The number
    // of Curve is the largest one allowed; -1 and EaseCount itself throw.
    if (number < 0 || number >= EaseCount) throw std::runtime_error("no easing number " + std::to_string(number));
    return static_cast<engine::Ease>(number);
}

// Gives the number, not a name: the same form that EaseFrom reads, so a written easing can be read
// back.
engine::Json EaseName(engine::Ease ease) { return static_cast<int>(ease); }

// Serves the LastDir field both ways: reading searches by text, writing by direction. A new Dir
// value needs an entry here and a larger array size, or it is written as null and its name is
// refused on reading.
constexpr std::array<std::pair<AnimMove::Dir, const char*>, 4> DirNames{{
    {AnimMove::Dir::Left, "Left"},
    {AnimMove::Dir::Right, "Right"},
    {AnimMove::Dir::Down, "Down"},
    {AnimMove::Dir::Up, "Up"},
}};

// Makes the two functions that Custom takes for an easing member: first the reader, second the
// writer. The member pointer lets StoryPreview and AnimMove share them.
template <class T>
auto EaseField(engine::Ease T::*member) {
    return std::make_pair([member](T& c, const engine::Json& v, engine::ReadContext&) { c.*member = EaseFrom(v); },
                          [member](const T& c, engine::WriteContext&) { return EaseName(c.*member); });
}

} // namespace

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<Migrator>("Migrator").Assets("_covers", &Migrator::_covers);
    // _storyprefab is a Field and not a Ref because it holds the name of a template, which Covers
    // instantiates for each card, while _preview and _container are handles.
    registry.Register<Covers>("Covers")
        .Assets("_covers", &Covers::_covers)
        .Ref("_preview", &Covers::_preview)
        .Ref("_container", &Covers::_container)
        .Field("_storyprefab", &Covers::_storyprefab);
    // Init overwrites _storyID and _preview when a card is filled, so the values read here hold
    // only until then. Init also connects the play button; reading these fields alone does not.
    registry.Register<CoverUI>("CoverUI")
        .Ref("_cover", &CoverUI::_cover)
        .Ref("_coverTitleImage", &CoverUI::_coverTitleImage)
        .Ref("_playButton", &CoverUI::_playButton)
        .Ref("_nameStory", &CoverUI::_nameStory)
        .Ref("_discriptionStory", &CoverUI::_discriptionStory)
        .Ref("_currentEpisode", &CoverUI::_currentEpisode)
        .Field("_storyID", &CoverUI::_storyID)
        .Ref("_preview", &CoverUI::_preview);

    const auto previewEase = EaseField(&StoryPreview::type);
    // Two pairs of names are easy to confuse. _wardrobeButton is a reference and wardrobeButton a
    // separate plain field, so both keys are needed. The first letter of "сovers" is the Cyrillic
    // с, in the key as in the member, so the same word typed in Latin letters does not match.
    registry.Register<StoryPreview>("StoryPreview")
        .Ref("storyName", &StoryPreview::storyName)
        .Ref("episodeNumber", &StoryPreview::episodeNumber)
        .Ref("episodeAvailable", &StoryPreview::episodeAvailable)
        .Ref("description", &StoryPreview::description)
        .Ref("buttonText", &StoryPreview::buttonText)
        .Ref("loader", &StoryPreview::loader)
        .Field("variablePrefab", &StoryPreview::variablePrefab)
        .Ref("variableContainer", &StoryPreview::variableContainer)
        .Ref("сovers", &StoryPreview::сovers)
        .Ref("storyCover", &StoryPreview::storyCover)
        .Ref("storyTitleCover", &StoryPreview::storyTitleCover)
        .Ref("LoadingScene", &StoryPreview::LoadingScene)
        .Ref("_wardrobeButton", &StoryPreview::_wardrobeButton)
        .Field("wardrobeButton", &StoryPreview::wardrobeButton)
        .Field("openTIme", &StoryPreview::openTIme)
        .Custom("type", previewEase.first, previewEase.second)
        .Field("_oldPos", &StoryPreview::_oldPos);
    registry.Register<VariablesReset>("VariablesReset").Ref("storyPreview", &VariablesReset::storyPreview);
    registry.Register<EpisodeLoader>("EpisodeLoader").Ref("loadingScene", &EpisodeLoader::loadingScene);
    // The key "StoryPreview" names a reference member of Reboot here, not the component type
    // registered above. contentToToggle is bound with Refs because it holds several references.
    registry.Register<Reboot>("Reboot")
        .Refs("contentToToggle", &Reboot::contentToToggle)
        .Ref("EpisodeButton", &Reboot::EpisodeButton)
        .Ref("EpisodeText", &Reboot::EpisodeText)
        .Ref("StoryPreview", &Reboot::StoryPreview);

    registry.Register<SlotsPreview>("SlotsPreview")
        .Field("_slotPrefab", &SlotsPreview::_slotPrefab)
        .Ref("_container", &SlotsPreview::_container)
        .Ref("_closeButton", &SlotsPreview::_closeButton)
        .Ref("_back", &SlotsPreview::_back)
        .Ref("_arrowDown", &SlotsPreview::_arrowDown)
        .Field("_timeBack", &SlotsPreview::_timeBack)
        .Field("_timeSpawn", &SlotsPreview::_timeSpawn)
        .Field("_spawnButton", &SlotsPreview::_spawnButton);
    registry.Register<SlotStoryView>("SlotStoryView")
        .Ref("_storyCover", &SlotStoryView::_storyCover)
        .Ref("_lockImage", &SlotStoryView::_lockImage)
        .Ref("_episodeLabel", &SlotStoryView::_episodeLabel)
        .Ref("_button", &SlotStoryView::_button)
        .Field("_variablePrefab", &SlotStoryView::_variablePrefab)
        .Ref("_variableContainer", &SlotStoryView::_variableContainer)
        .Ref("_inputField", &SlotStoryView::_inputField);
    registry.Register<VariableMenu>("VariableMenu").Ref("text", &VariableMenu::text).Ref("Icon", &VariableMenu::Icon);

    const auto slideEase = EaseField(&AnimMove::type);
    // CurrentWindow should name the window that shows at the start: while it is empty, the first
    // slide has no previous window to send out and hide. OldWindow and LastDir together give
    // BackAnim a target and a direction even before the first slide.
    registry.Register<AnimMove>("AnimMove")
        .Ref("PointLeft", &AnimMove::PointLeft)
        .Ref("PointMiddle", &AnimMove::PointMiddle)
        .Ref("PointRight", &AnimMove::PointRight)
        .Ref("PointUp", &AnimMove::PointUp)
        .Ref("PointDown", &AnimMove::PointDown)
        .Field("openTIme", &AnimMove::openTIme)
        .Custom("type", slideEase.first, slideEase.second)
        .Ref("CurrentWindow", &AnimMove::CurrentWindow)
        .Ref("OldWindow", &AnimMove::OldWindow)
        .Custom(
            "LastDir",
            [](AnimMove& m, const engine::Json& v, engine::ReadContext&) {
                const auto name = v.get<std::string>();
                // Names must match exactly, so "left" is refused. LastDir is set only on a match
                // and keeps its value when this throws.
                for (const auto& [dir, text] : DirNames)
                    if (name == text) {
                        m.LastDir = dir;
                        return;
                    }
                throw std::runtime_error("unknown direction \"" + name + "\"");
            },
            [](const AnimMove& m, engine::WriteContext&) -> engine::Json {
                for (const auto& [dir, text] : DirNames)
                    if (dir == m.LastDir) return text;
                // Reached only by a direction that DirNames does not list.
                return nullptr;
            });

    registry.Register<UIStoryButton>("UIStoryButton")
        .Ref("scrollSnap", &UIStoryButton::scrollSnap)
        .Refs("texts", &UIStoryButton::texts)
        .Ref("progress", &UIStoryButton::progress)
        .Ref("startButton", &UIStoryButton::startButton);
    registry.Register<StoryProvider>("StoryProvider")
        .Asset("_storyCover", &StoryProvider::_storyCover)
        .Field("_index", &StoryProvider::_index);
    // Has no fields to bind; registering it lets documents name the type.
    registry.Register<StoryDBv2>("StoryDBv2");

    registry.Register<MenuButton>("MenuButton")
        .Ref("target", &MenuButton::target)
        .Custom(
            "call",
            [](MenuButton& b, const engine::Json& v, engine::ReadContext&) {
                auto call = v.get<std::string>();
                // This is the check that Invoke relies on: text that gets past it names a known
                // operation with an argument of the right form. It comes before the assignment, so
                // a refused call leaves the member unchanged, and the exception carries
                // CallError's explanation.
                if (const auto error = MenuButton::CallError(call); !error.empty()) throw std::runtime_error(error);
                b.call = std::move(call);
            },
            [](const MenuButton& b, engine::WriteContext&) { return engine::Json(b.call); });
}
