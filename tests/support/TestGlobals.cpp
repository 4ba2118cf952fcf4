/*
 * Returns shared state to a known start between tests, and adds a fixed clock and fixture reading
 * on top. ResetGlobals works directly on the statics of the engine, player, shell and story code,
 * so a new static needs its own line there. RecordTest resets, then fixes the clock, and resets
 * again when the test ends.
 */
#include "support/TestGlobals.h"

#include "common/DeviceClock.h"
#include "common/Service.h"
#include "engine/AssetStore.h"
#include "engine/ContentDelivery.h"
#include "player/ConnectivityManager.h"
#include "player/CloudAuth.h"
#include "player/DBProcessor.h"
#include "player/StartupSeams.h"
#include "player/VersionChecker.h"
#include "player/DateTimeExtension.h"
#include "player/Player.h"
#include "rewards/PlayerEnergyRefill.h"
#include "player/CoverSave.h"
#include "shell/StoryPreview.h"
#include "story/assets/CharacterDialogElements.h"
#include "story/assets/CharacterUI.h"
#include "story/assets/ExtendedCharacter.h"
#include "story/assets/Story.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "story/runtime/say/SayDialog.h"
#include "engine/AssetStore.h"
#include "engine/localization/Localization.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/InputState.h"
#include "engine/tween/Tweens.h"
#include "shell/modal/ModalManager.h"
#include "shell/modal/TextInputSinks.h"
#include "story/runtime/core/FrameworkCommands.h"
#include "story/runtime/commands/AddAchievStepCommand.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"
#include "story/runtime/core/MissingPiece.h"
#include "story/runtime/commands/SceneLoader.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/core/QuillonManager.h"
#include "story/runtime/say/TextElements.h"
#include "story/runtime/views/BackgroungManager.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/say/Translator.h"

#include "shell/ShopScreen.h"
#include "shell/widgets/CoinsPanel.h"
#include "shell/overlay/UIOverlay.h"
#include "shell/widgets/DistributionForks.h"
#include "shell/widgets/FadeoutMenu.h"
#include "shell/widgets/TimeOut.h"
#include "story/assets/WardrobeSettings.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/episode/StoryReboot.h"

#include <fstream>
#include <memory>
#include <sstream>

// The steps do not depend on what the test did, so this can run on untouched state and more than
// once, as EngineTest does around each test.
void ResetGlobals() {
    common::DeviceClock::Reset();
    // With the slots emptied, BindCurrentStory makes a new stories service instead of reusing one
    // from an earlier test.
    common::ServiceRegistry::ResetAll();
    DateTimeExtension::ServerTimeOffset().store(0);
    DBProcessor::ResetForTests();
    StartupSeams::Reset();
    VersionChecker::_version.clear();
    CloudAuth::isAnonymous = false;
    Corvane::Utilities::ConnectivityManager::Instance = {};
    Story::instance.Reset();
    // Static events outlive the test, and a handler left in one could refer to objects that are
    // already destroyed.
    Story::onSerialize.Clear();
    Player::OnCoinChange.Clear();
    Player::OnEnergyChange.Clear();
    PlayerEnergyRefill::OnRefillTextUpdate.Clear();
    CoverSave::Reset();
    StoryPreview::CurrentCover.reset();
    Player::RestoreAchievements = nullptr;
    engine::Tweens::Reset();
    engine::InputState::Reset();
    engine::SoundOutput::Reset();
    engine::Localization::Reset();
    Halden::UI::Modal::ModalManager::DomainReset();
    Halden::UI::Modal::ModalManager::SetTemplateSource(nullptr);
    Halden::UI::Modal::TextInputSinks::Reset();
    engine::ContentDelivery::Reset();
    engine::AssetStore::Shared().Clear();
    // A separate step from clearing the store, so that the next test does not find assets through
    // a locator set by an earlier one.
    engine::AssetStore::Shared().SetLocator(nullptr);
    Quillon::QuillonManager::ResetStatics();
    // Reseeding makes each test draw the same random sequence from its start, however many numbers
    // earlier tests drew.
    Quillon::FrameworkRandom().seed(std::mt19937::default_seed);
    Quillon::NotificationPanel::instance.Reset();
    Quillon::PlaceholderCommand::ResetLogged();
    Quillon::MissingPiece::Reset();
    Quillon::AddAchievStepCommand::AddStep = nullptr;
    Quillon::GGCharacterNameCommand::NameEntry = nullptr;
    Quillon::SceneLoader::AddHandler = nullptr;
    Quillon::TextElements::Reset();
    Quillon::Translator::Reset();
    Quillon::SayDialog::ResetStatics();
    Quillon::Say::ResetStatics();
    Quillon::StartOrLoad::StoreDeviceKey = nullptr;
    CharacterDialogElements::allElements().clear();
    ExtendedCharacter::allElements().reset();
    CharacterUI::OnCharacterRedraw.Clear();
    Quillon::BackgroungManager::instance.Reset();
    WaitUntilMouseClick::instance.Reset();
    WaitUntilMouseClick::AnyPressed = nullptr;
    Quillon::EpisodePanel::instans.Reset();
    StoryReboot::EpisodeReboot.Clear();
    StoryReboot::SeasonReboot.Clear();
    ZEP::ZEPAnimator::ResetStatics();
    ChoiceMenu::OnChoiceMenuStateChanged.Clear();
    ChoiceMenu::OnHided.Clear();
    ChoiceMenu::ActiveMenuDialog.Reset();
    WardrobeSettings::BackScene.clear();
    ShopScreen::_instance.Reset();
    UIOverlay::instance.Reset();
    CoinsPanel::instance.Reset();
    TimeOut::instance.Reset();
    DistributionForks::Instance.Reset();
    FadeoutMenu::_paused = false;
    FadeoutMenu::UITimerUpdate.Clear();
}

// Call this after ResetGlobals, which drops the clock source again. The lambda holds its own copy
// of the instant, so the caller's value may go away, and time stands still: repeated reads give
// the same instant.
void SetFixedClock(const common::DateTime& utc, int zoneOffsetMinutes) {
    common::DeviceClock::SetSource([utc] { return utc; });
    // The offset is in minutes and is added to UTC: 180 turns 10:45 UTC into 13:45 local.
    common::DeviceClock::SetZone(std::make_shared<common::FixedTimeZone>(zoneOffsetMinutes));
}

std::string ReadFixture(const std::string& relativePath) {
    // Binary mode keeps the bytes as they are on disk, with no line-ending conversion.
    std::ifstream file(std::string(STORIES_FIXTURES) + "/" + relativePath, std::ios::binary);
    // ADD_FAILURE marks the test as failed but does not stop it, so a missing file still returns,
    // as an empty string.
    if (!file) ADD_FAILURE() << "missing fixture " << relativePath;
    std::ostringstream text;
    text << file.rdbuf();
    std::string content = text.str();
    // The empty check must come first, since back() on an empty string is undefined. At most one
    // newline goes: "a\n\n" becomes "a\n".
    if (!content.empty() && content.back() == '\n') content.pop_back();
    return content;
}

common::DateTime RecordTest::FixedUtc() {
    // The constructor stops at milliseconds, so the finer part is added in ticks of 100 ns: 123 ms
    // plus 4567 ticks (0.4567 ms) gives .1234567 s.
    return common::DateTime(2024, 5, 1, 10, 45, 12, 123, common::DateTimeKind::Utc).AddTicks(4567);
}

// A derived fixture that overrides SetUp must call this one to get the reset and the fixed clock.
void RecordTest::SetUp() {
    // Must come before the clock is fixed, because the reset also clears the clock source and
    // zone.
    ResetGlobals();
    SetFixedClock(FixedUtc(), kZoneMinutes);
}

// Runs before the fixture's members are destroyed, so the log capture is still alive during the
// reset.
void RecordTest::TearDown() { ResetGlobals(); }
