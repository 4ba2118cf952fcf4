#include "flowchart/FlowchartComponents.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flowchart/Block.h"
#include "flowchart/Call.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Else.h"
#include "flowchart/End.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "flowchart/GameStarted.h"
#include "flowchart/QuillonManager.h"
#include "flowchart/SetVariable.h"
#include "flowchart/VariableCondition.h"
#include "story/assets/CharacterDialogElements.h"
#include "story/assets/Cover.h"
#include "story/assets/StoryAsset.h"
#include "story/assets/StoryDB.h"
#include "story/runtime/audio/MusicManager.h"
#include "story/runtime/audio/PlayAmbianceSound.h"
#include "story/runtime/audio/PlayMusic.h"
#include "story/runtime/audio/PlaySound.h"
#include "story/runtime/audio/StopAmbiance.h"
#include "story/runtime/audio/StopMusic.h"
#include "story/runtime/audio/StopSound.h"
#include "story/runtime/audio/StorySoundVolumeCommand.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/choices/MenuTimer.h"
#include "story/runtime/choices/OptionButton.h"
#include "story/runtime/commands/LoadVariablesCommand.h"
#include "story/runtime/commands/SaveVariablesCommand.h"
#include "story/runtime/commands/SmallCommandComponents.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/episode/Episode.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/episode/GameManager.h"
#include "story/runtime/episode/OldSeries.h"
#include "story/runtime/episode/SeriesEnd.h"
#include "story/runtime/episode/StartOrLoad.h"
#include "story/runtime/episode/VariablePref.h"
#include "story/runtime/looks/LookCommands.h"
#include "story/runtime/looks/NameChange.h"
#include "story/runtime/say/Character.h"
#include "story/runtime/say/CustomTag.h"
#include "story/runtime/say/Notification.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/Writer.h"
#include "widgets/CoinsPanel.h"
#include "widgets/SwitchUIObject.h"

namespace Quillon {
namespace {

using engine::Json;

template <class T>
void RegisterVariable(engine::ComponentRegistry& registry, const std::string& name) {
    auto builder = registry.Register<T>(name);
    builder.Base("Variable");
    builder.Field("scope", &Variable::scope);
    builder.Field("key", &Variable::key);
    builder.Field("value", &T::value);
}

template <class T>
void RegisterVariableCondition(engine::ComponentRegistry& registry, const std::string& name) {
    auto b = RegisterCommand<T>(registry, name);
    b.Field("anyOrAllConditions", &VariableCondition::anyOrAllConditions);
    b.Field("conditions", &VariableCondition::conditions);
    b.Field("compareOperator", &VariableCondition::legacy, &VariableCondition::Legacy::compareOperator);
    b.Field("anyVar", &VariableCondition::legacy, &VariableCondition::Legacy::anyVar);
}

} // namespace

void RegisterQuillonComponents(engine::ComponentRegistry& registry) {
    {
        auto b = registry.Register<Flowchart>("Flowchart");
        b.Field("variables", &Flowchart::variables);
        b.Field("description", &Flowchart::description);
        b.Field("localizationId", &Flowchart::localizationId);
        b.Field("version", &Flowchart::version);
        b.Field("selectedBlocks", &Flowchart::selectedBlocks);
        b.Field("selectedCommands", &Flowchart::selectedCommands);
    }
    {
        auto b = registry.Register<Block>("Block");
        b.Field("itemId", &Block::itemId);
        b.Field("blockName", &Block::blockName);
        b.Field("description", &Block::description);
        // A hole in the list or a command listed twice would leave a block waiting for ever (or a
        // line looking ahead at nothing): both are errors of the document.
        b.Custom(
            "commandList",
            [](Block& block, const Json& value, engine::ReadContext& context) {
                engine::FieldValue<std::vector<engine::Handle<Command>>>::Read(block.commandList, value, context);
                for (std::size_t i = 0; i < block.commandList.size(); ++i) {
                    Command* command = block.commandList[i].Get();
                    if (!command) throw std::runtime_error(engine::Log::Format("entry {0} is empty", i));
                    if (Block* other = command->ParentBlock())
                        throw std::runtime_error(engine::Log::Format("entry {0} ({1}) is already listed in block {2}",
                                                                     i, command->CommandTypeName(), other->blockName));
                    command->ParentBlock(&block);
                }
            },
            [](const Block& block, engine::WriteContext& context) {
                return engine::FieldValue<std::vector<engine::Handle<Command>>>::Write(block.commandList, context);
            });
    }
    RegisterVariable<BooleanVariable>(registry, "BooleanVariable");
    RegisterVariable<IntegerVariable>(registry, "IntegerVariable");
    RegisterVariable<FloatVariable>(registry, "FloatVariable");
    RegisterVariable<StringVariable>(registry, "StringVariable");
    RegisterVariable<GameObjectVariable>(registry, "GameObjectVariable");

    RegisterVariableCondition<If>(registry, "If");
    RegisterVariableCondition<ElseIf>(registry, "ElseIf");
    RegisterCommand<Else>(registry, "Else");
    RegisterCommand<End>(registry, "End");
    {
        auto b = RegisterCommand<Call>(registry, "Call");
        b.Field("targetFlowchart", &Call::targetFlowchart);
        b.Field("targetBlock", &Call::targetBlock);
        b.Field("startLabel", &Call::startLabel);
        b.Field("startIndex", &Call::startIndex);
        b.Field("callMode", &Call::callMode);
    }
    {
        auto b = RegisterCommand<SetVariable>(registry, "SetVariable");
        b.Field("anyVar", &SetVariable::anyVar);
        b.Field("setOperator", &SetVariable::setOperator);
        b.Field("_storyDB", &SetVariable::_storyDB);
        b.Field("variable", &SetVariable::legacy, &SetVariable::Legacy::variable);
        b.Field("booleanData", &SetVariable::legacy, &SetVariable::Legacy::booleanData);
        b.Field("integerData", &SetVariable::legacy, &SetVariable::Legacy::integerData);
        b.Field("floatData", &SetVariable::legacy, &SetVariable::Legacy::floatData);
        b.Field("stringData", &SetVariable::legacy, &SetVariable::Legacy::stringData);
    }
    {
        auto b = RegisterCommand<Comment>(registry, "Comment");
        b.Field("commenterName", &Comment::commenterName);
        b.Field("commentText", &Comment::commentText);
    }
    {
        auto b = RegisterCommand<Label>(registry, "Label");
        b.Field("key", &Label::key);
    }
    {
        auto b = RegisterCommand<Jump>(registry, "Jump");
        b.Field("_targetLabel", &Jump::_targetLabel);
    }
    {
        auto b = RegisterCommand<Wait>(registry, "Wait");
        b.Field("_duration", &Wait::_duration);
    }
    {
        auto b = RegisterCommand<WaitFrames>(registry, "WaitFrames");
        b.Field("frameCount", &WaitFrames::frameCount);
    }
    RegisterCommand<Stop>(registry, "Stop");
    {
        auto b = RegisterCommand<StopBlock>(registry, "StopBlock");
        b.Field("flowchart", &StopBlock::flowchart);
        b.Field("blockName", &StopBlock::blockName);
    }
    {
        auto b = RegisterCommand<StopFlowchart>(registry, "StopFlowchart");
        b.Field("stopParentFlowchart", &StopFlowchart::stopParentFlowchart);
        b.Field("targetFlowcharts", &StopFlowchart::targetFlowcharts);
    }
    {
        auto b = RegisterCommand<DebugLog>(registry, "DebugLog");
        b.Field("logType", &DebugLog::logType);
        b.Field("logMessage", &DebugLog::logMessage);
    }
    {
        auto b = RegisterCommand<RandomInteger>(registry, "RandomInteger");
        b.Field("variable", &RandomInteger::variable);
        b.Field("minValue", &RandomInteger::minValue);
        b.Field("maxValue", &RandomInteger::maxValue);
    }
    {
        auto b = RegisterCommand<RandomFloat>(registry, "RandomFloat");
        b.Field("variable", &RandomFloat::variable);
        b.Field("minValue", &RandomFloat::minValue);
        b.Field("maxValue", &RandomFloat::maxValue);
    }
    {
        auto b = RegisterCommand<SetText>(registry, "SetText");
        b.Field("targetTextObject", &SetText::targetTextObject);
        b.Field("text", &SetText::text);
        b.Field("description", &SetText::description);
    }
    {
        auto b = RegisterCommand<Clamp>(registry, "Clamp");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("mode", &Clamp::mode);
        b.Field("lower", &Clamp::lower);
        b.Field("upper", &Clamp::upper);
        b.Field("value", &Clamp::value);
    }
    {
        auto b = RegisterCommand<Lerp>(registry, "Lerp");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("a", &Lerp::a);
        b.Field("b", &Lerp::b);
        b.Field("percentage", &Lerp::percentage);
    }
    {
        auto b = RegisterCommand<InvLerp>(registry, "InvLerp");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("a", &InvLerp::a);
        b.Field("b", &InvLerp::b);
        b.Field("value", &InvLerp::value);
        b.Field("clampResult", &InvLerp::clampResult);
    }
    {
        auto b = RegisterCommand<Map>(registry, "Map");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("initialRangeLower", &Map::initialRangeLower);
        b.Field("initialRangeUpper", &Map::initialRangeUpper);
        b.Field("value", &Map::value);
        b.Field("newRangeLower", &Map::newRangeLower);
        b.Field("newRangeUpper", &Map::newRangeUpper);
    }
    {
        auto b = RegisterCommand<MinMax>(registry, "MinMax");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("function", &MinMax::function);
        b.Field("inLHSValue", &MinMax::inLHSValue);
        b.Field("inRHSValue", &MinMax::inRHSValue);
    }
    {
        auto b = RegisterCommand<Pow>(registry, "Pow");
        b.Field("outValue", &MathCommand::outValue);
        b.Field("baseValue", &Pow::baseValue);
        b.Field("exponentValue", &Pow::exponentValue);
    }
    {
        auto b = RegisterCommand<ToInt>(registry, "ToInt");
        b.Field("function", &ToInt::function);
        b.Field("inValue", &ToInt::inValue);
        b.Field("outValue", &ToInt::outValue);
    }
    {
        auto b = registry.Register<NotificationPanel>("NotificationPanel");
        b.Field("countdown", &NotificationPanel::countdown);
        b.Field("infoNotification", &NotificationPanel::infoNotification);
        b.Field("statNotification", &NotificationPanel::statNotification);
    }
    {
        auto b = registry.Register<Notification>("Notification");
        b.Field("note", &Notification::note);
        b.Field("statCounter", &Notification::statCounter);
        b.Field("icon", &Notification::icon);
        b.Field("m_fadeDuration", &Notification::m_fadeDuration);
        b.Field("alpha", &Notification::alpha);
        b.Field("noteText", &Notification::noteText);
        b.Field("counterText", &Notification::counterText);
        b.Field("iconImage", &Notification::iconImage);
        b.Field("canvasGroup", &Notification::canvasGroup);
    }
    {
        auto b = RegisterCommand<ChoiceMenuCommand>(registry, "ChoiceMenuCommand");
        b.Field("choices", &ChoiceMenuCommand::choices);
        b.Field("affectedBodySlot", &ChoiceMenuCommand::affectedBodySlot);
        b.Field("SetclothImage", &ChoiceMenuCommand::SetclothImage);
        b.Field("SetAssecccoryImage", &ChoiceMenuCommand::SetAssecccoryImage);
        b.Field("SetHairImage", &ChoiceMenuCommand::SetHairImage);
        b.Field("Character", &ChoiceMenuCommand::Character);
        b.Field("duration", &ChoiceMenuCommand::duration);
        b.Field("fadeColor", &ChoiceMenuCommand::fadeColor);
        b.Field("Overlay", &ChoiceMenuCommand::Overlay);
        b.Field("Element", &ChoiceMenuCommand::Element);
        b.Field("varible", &ChoiceMenuCommand::varible);
    }
    {
        auto b = registry.Register<ChoiceMenu>("ChoiceMenu");
        b.Field("Particle", &ChoiceMenu::Particle);
        b.Field("choiceCommand", &ChoiceMenu::choiceCommand);
        b.Field("storyDB", &ChoiceMenu::storyDB);
        b.Field("choices", &ChoiceMenu::choices);
        b.Field("affectedBodySlot", &ChoiceMenu::affectedBodySlot);
        b.Field("choiceLabel", &ChoiceMenu::choiceLabel);
        b.Field("submitButtonText", &ChoiceMenu::submitButtonText);
        b.Field("coinText", &ChoiceMenu::coinText);
        b.Field("priceText", &ChoiceMenu::priceText);
        b.Field("CoinAnim", &ChoiceMenu::CoinAnim);
        b.Field("submitButton", &ChoiceMenu::submitButton);
        b.Field("leftButton", &ChoiceMenu::leftButton);
        b.Field("rightButton", &ChoiceMenu::rightButton);
        b.Field("eyeButton", &ChoiceMenu::eyeButton);
        b.Field("UIPanel", &ChoiceMenu::UIPanel);
        b.Field("characterImages", &ChoiceMenu::characterImages);
        b.Field("characterHair", &ChoiceMenu::characterHair);
        b.Field("emoImage", &ChoiceMenu::emoImage);
        b.Field("clothImage", &ChoiceMenu::clothImage);
        b.Field("choiceImage", &ChoiceMenu::choiceImage);
        b.Field("coinImage", &ChoiceMenu::coinImage);
        b.Field("characterJewelry", &ChoiceMenu::characterJewelry);
        b.Field("roomImage", &ChoiceMenu::roomImage);
        b.Field("characterImage", &ChoiceMenu::characterImage);
        b.Field("tc", &ChoiceMenu::tc);
        b.Field("fwm", &ChoiceMenu::fwm);
        b.Field("targetBlock", &ChoiceMenu::targetBlock);
        b.Field("_timerAnim", &ChoiceMenu::_timerAnim);
        b.Field("_delay", &ChoiceMenu::_delay);
        b.Field("element", &ChoiceMenu::element);
        b.Field("varible", &ChoiceMenu::varible);
    }
    {
        auto b = RegisterCommand<Menu>(registry, "Menu");
        b.Field("text", &Menu::text);
        b.Field("price", &Menu::price);
        b.Asset("Price", &Menu::Price);
        b.Field("description", &Menu::description);
        b.Field("targetBlock", &Menu::targetBlock);
        b.Field("hideIfVisited", &Menu::hideIfVisited);
        b.Field("interactable", &Menu::interactable);
        b.Field("setMenuDialog", &Menu::setMenuDialog);
        b.Field("hideThisOption", &Menu::hideThisOption);
    }
    {
        auto b = RegisterCommand<MenuTimer>(registry, "MenuTimer");
        b.Field("_duration", &MenuTimer::_duration);
        b.Field("index", &MenuTimer::index);
        b.Field("targetBlock", &MenuTimer::targetBlock);
        b.Field("durationOLD", &MenuTimer::durationOLD);
    }
    registry.Register<MenuDialog>("MenuDialog")
        .Field("autoSelectFirstButton", &MenuDialog::autoSelectFirstButton)
        .Ref("OptionFree", &MenuDialog::OptionFree)
        .Ref("OptionPay", &MenuDialog::OptionPay)
        .Refs("cachedButtons", &MenuDialog::cachedButtons)
        .Asset("freeChoiceSprite", &MenuDialog::freeChoiceSprite)
        .Asset("paidChoiceSprite", &MenuDialog::paidChoiceSprite)
        .Field("paidTextColor", &MenuDialog::paidTextColor)
        .Field("freeTextColor", &MenuDialog::freeTextColor)
        .Ref("cachedSlider", &MenuDialog::cachedSlider)
        .Ref("countdownText", &MenuDialog::countdownText)
        .Ref("coinsPanel", &MenuDialog::coinsPanel)
        .Field("nextOptionIndex", &MenuDialog::nextOptionIndex);
    registry.Register<OptionButton>("OptionButton")
        .Ref("_back", &OptionButton::_back)
        .Ref("_textLabel", &OptionButton::_textLabel)
        .Ref("_priceLabel", &OptionButton::_priceLabel);
    {
        auto b = RegisterCommand<Episode>(registry, "Episode");
        b.Field("EpisodeNumber", &Episode::EpisodeNumber);
        b.Field("EpisodeName", &Episode::EpisodeName);
        b.Field("EpisodeText", &Episode::EpisodeText);
        b.Field("description", &Episode::description);
    }
    {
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
    registry.Register<QuillonManager>("QuillonManager");
    registry.Register<Character>("Character")
        .Field("nameText", &Character::nameText)
        .Field("nameColor", &Character::nameColor)
        .Field("silhouetteId", &Character::silhouetteId)
        .Asset("soundEffect", &Character::soundEffect)
        .Assets("portraits", &Character::portraits)
        .Ref("PointMove", &Character::PointMove)
        .Field("PortraitBinded", &Character::PortraitBinded)
        .Ref("setSayDialog", &Character::setSayDialog)
        .Field("IsMirrorX", &Character::IsMirrorX);
    registry.Register<CustomTag>("CustomTag")
        .Field("tagStartSymbol", &CustomTag::tagStartSymbol)
        .Field("tagEndSymbol", &CustomTag::tagEndSymbol)
        .Field("replaceTagStartWith", &CustomTag::replaceTagStartWith)
        .Field("replaceTagEndWith", &CustomTag::replaceTagEndWith);
    registry.Register<Writer>("Writer")
        .Field("writingSpeed", &Writer::writingSpeed)
        .Field("punctuationPause", &Writer::punctuationPause)
        .Field("hiddenTextColor", &Writer::hiddenTextColor)
        .Field("writeWholeWords", &Writer::writeWholeWords)
        .Field("forceRichText", &Writer::forceRichText)
        .Field("instantComplete", &Writer::instantComplete)
        .Field("doReadAheadText", &Writer::doReadAheadText)
        .Ref("targetText", &Writer::targetText);
    registry.Register<SayDialog>("SayDialog")
        .Field("fadeDuration", &SayDialog::fadeDuration)
        .Ref("continueButton", &SayDialog::continueButton)
        .Ref("dialogCanvas", &SayDialog::dialogCanvas)
        .Ref("nameText", &SayDialog::nameText)
        .Ref("nameObject", &SayDialog::nameObject)
        .Ref("nameTextGO", &SayDialog::nameTextGO)
        .Ref("character", &SayDialog::character)
        .Ref("dialogElements", &SayDialog::dialogElements)
        .Ref("holder", &SayDialog::holder)
        .Ref("storyText", &SayDialog::storyText)
        .Ref("storyTextGO", &SayDialog::storyTextGO)
        .Ref("characterImage", &SayDialog::characterImage)
        .Field("fitTextWithImage", &SayDialog::fitTextWithImage)
        .Field("closeOtherDialogs", &SayDialog::closeOtherDialogs)
        .Ref("writer", &SayDialog::writer)
        .Ref("canvasGroup", &SayDialog::canvasGroup)
        .Field("fadeWhenDone", &SayDialog::fadeWhenDone);
    RegisterCommand<StartOrLoad>(registry, "StartOrLoad")
        .Ref("startObject", &StartOrLoad::startObject)
        .Field("StartBlock", &StartOrLoad::StartBlock)
        .Field("_ref", &StartOrLoad::_ref);
    RegisterCommand<LoadVariablesCommand>(registry, "LoadVariablesCommand")
        .Field("VariablesToLoad", &LoadVariablesCommand::VariablesToLoad);
    RegisterCommand<SaveVariablesCommand>(registry, "SaveVariablesCommand")
        .Field("VariablesToSave", &SaveVariablesCommand::VariablesToSave);
    RegisterSmallCommands(registry);
    RegisterLookCommands(registry);
    RegisterNameEntry(registry);
    registry.Register<GameManager>("GameManager");
    registry.Register<GameStarted>("GameStarted").Ref("parentBlock", &GameStarted::parentBlock);
    registry.Register<OldSeries>("OldSeries");
    RegisterCommand<Say>(registry, "Say")
        .Field("storyText", &Say::storyText)
        .Field("description", &Say::extras, &Say::Extras::description)
        .Ref("character", &Say::character)
        .Field("anim", &Say::anim)
        .Field("characterEmotion", &Say::extras, &Say::Extras::characterEmotion)
        .Field("emotionSprite", &Say::extras, &Say::Extras::emotionSprite)
        .Field("EmotionId", &Say::extras, &Say::Extras::EmotionId)
        .Field("portrait", &Say::extras, &Say::Extras::portrait)
        .Field("voiceOverClip", &Say::extras, &Say::Extras::voiceOverClip)
        .Field("showAlways", &Say::showAlways)
        .Field("showCount", &Say::showCount)
        .Field("extendPrevious", &Say::extendPrevious)
        .Field("fadeWhenDone", &Say::fadeWhenDone)
        .Field("waitForClick", &Say::waitForClick)
        .Field("stopVoiceover", &Say::stopVoiceover)
        .Field("waitForVO", &Say::waitForVO)
        .Field("setSayDialog", &Say::extras, &Say::Extras::setSayDialog);

    // ---- music and sound ----
    // Made in code on the framework manager's object; the name keeps it apart from the scene's own
    // music manager, which documents name "MusicManager".
    registry.Register<MusicManager>("Quillon.MusicManager")
        .Ref("audioSourceMusic", &MusicManager::audioSourceMusic)
        .Ref("audioSourceAmbiance", &MusicManager::audioSourceAmbiance)
        .Ref("audioSourceSoundEffect", &MusicManager::audioSourceSoundEffect)
        .Refs("_sources", &MusicManager::_sources);
    RegisterCommand<PlayMusic>(registry, "PlayMusic")
        .Asset("musicClip", &PlayMusic::musicClip)
        .Asset("soundClip", &PlayMusic::soundClip)
        .Field("atTime", &PlayMusic::atTime)
        .Field("loop", &PlayMusic::loop)
        .Field("volume", &PlayMusic::volume)
        .Field("fadeDuration", &PlayMusic::fadeDuration);
    RegisterCommand<PlayAmbianceSound>(registry, "PlayAmbianceSound")
        .Asset("soundClip", &PlayAmbianceSound::soundClip)
        .Asset("musicClip", &PlayAmbianceSound::musicClip)
        .Field("atTime", &PlayAmbianceSound::atTime)
        .Field("fadeDuration", &PlayAmbianceSound::fadeDuration)
        .Field("loop", &PlayAmbianceSound::loop);
    RegisterCommand<StopAmbiance>(registry, "StopAmbiance");
    RegisterCommand<StopMusic>(registry, "StopMusic");
    RegisterCommand<PlaySound>(registry, "PlaySound")
        .Asset("soundClip", &PlaySound::soundClip)
        .Field("_soundID", &PlaySound::_soundID)
        .Field("volume", &PlaySound::volume)
        .Field("waitUntilFinished", &PlaySound::waitUntilFinished)
        .Field("_isLoop", &PlaySound::_isLoop);
    RegisterCommand<StopSound>(registry, "StopSound").Assets("ConcreteClips", &StopSound::ConcreteClips);
    RegisterCommand<StorySoundVolumeCommand>(registry, "StorySoundVolumeCommand")
        .Field("storyMusicVolume", &StorySoundVolumeCommand::storyMusicVolume)
        .Field("storyID", &StorySoundVolumeCommand::storyID);

    // Framework commands this build gives no behaviour play as stand-ins that keep their fields, and
    // their item ids stay what the document says (save points refer to them). Any other unknown type
    // (a misspelt command among them) is an error of its document, not a silent do-nothing.
    registry.SetFallback(
        "Command", [](engine::Object& object, const std::string& type, const Json& fields) -> engine::Component& {
            if (!PlaceholderCommand::IsFrameworkName(type))
                throw std::runtime_error("unknown command type \"" + type + "\"");
            Command& standIn = PlaceholderCommand::IsFrameworkCondition(type)
                                   ? static_cast<Command&>(object.Add<PlaceholderCondition>(type, fields))
                                   : static_cast<Command&>(object.Add<PlaceholderCommand>(type, fields));
            if (fields.contains("itemId") && fields["itemId"].is_number_integer())
                standIn.itemId = fields["itemId"].get<int>();
            if (fields.contains("indentLevel") && fields["indentLevel"].is_number_integer())
                standIn.indentLevel = fields["indentLevel"].get<int>();
            return standIn;
        });
}

} // namespace Quillon
