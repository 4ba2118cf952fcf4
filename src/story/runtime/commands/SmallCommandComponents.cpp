/*
 * Ties the type names and field names found in documents to the small command classes and their
 * members. RegisterCommand adds the fields shared by commands (item id, indent level, error text),
 * so only a command's own fields are listed here, while plain components go straight to the
 * registry without those. Field takes plain values and operand records, Ref takes handles to
 * objects or components, and Asset takes shared resources. The strings are the document format: a
 * renamed member can keep its string, but a changed string no longer matches stored documents.
 */
#include "story/runtime/commands/SmallCommandComponents.h"

#include "flowchart/CommandRegistration.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/runtime/commands/AddAchievStepCommand.h"
#include "story/runtime/commands/DeleteStoryAsset.h"
#include "story/runtime/commands/DiscardEnergyCommand.h"
#include "story/runtime/commands/FloatPicker.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"
#include "story/runtime/commands/InertCommands.h"
#include "story/runtime/commands/LoadScene.h"
#include "story/runtime/commands/LoadVariablesCommand.h"
#include "story/runtime/commands/ReloadScene.h"
#include "story/runtime/commands/SaveVariablesCommand.h"
#include "story/runtime/commands/SceneLoader.h"
#include "story/runtime/commands/SetActive.h"
#include "story/runtime/commands/SetActiveAccessory.h"
#include "story/runtime/commands/ShowCharacter.h"
#include "story/runtime/commands/Vibrate.h"
#include "story/runtime/episode/LoadCommand.h"
#include "story/runtime/say/NotificationCommand.h"
#include "story/runtime/say/WaitUntilMouseClickCommand.h"
#include "story/runtime/views/SkeletalAnimationCommand.h"

namespace Quillon {

// The whole list goes into the registry passed in, so a caller can fill one of its own instead of
// the shared one.
void RegisterSmallCommands(engine::ComponentRegistry& registry) {
    // A command with no fields of its own still carries the common three.
    RegisterCommand<DiscardEnergyCommand>(registry, "DiscardEnergyCommand");
    // The asset and the database differ in kind: StoryAsset is a resource, StoryDB a link to
    // something in the document.
    RegisterCommand<DeleteStoryAsset>(registry, "DeleteStoryAsset")
        .Asset("StoryAsset", &DeleteStoryAsset::StoryAsset)
        .Ref("StoryDB", &DeleteStoryAsset::StoryDB);
    RegisterCommand<AddAchievStepCommand>(registry, "AddAchievStepCommand")
        .Field("achiev", &AddAchievStepCommand::achiev);
    RegisterCommand<GGCharacterNameCommand>(registry, "GGCharacterNameCommand")
        .Field("nameChange", &GGCharacterNameCommand::nameChange)
        .Field("Variable", &GGCharacterNameCommand::Variable)
        .Field("KeyText", &GGCharacterNameCommand::KeyText);
    RegisterCommand<SetActiveAccessory>(registry, "SetActiveAccessory")
        .Field("activeRace", &SetActiveAccessory::activeRace)
        .Field("activeCloth", &SetActiveAccessory::activeCloth)
        .Field("activeHair", &SetActiveAccessory::activeHair)
        .Field("activeJewelry", &SetActiveAccessory::activeJewelry);
    RegisterCommand<FloatPicker>(registry, "FloatPicker")
        .Asset("firstMaterial", &FloatPicker::firstMaterial)
        .Asset("secondMaterial", &FloatPicker::secondMaterial)
        .Field("propertyName", &FloatPicker::propertyName)
        .Field("duration", &FloatPicker::duration)
        .Field("firstFloat", &FloatPicker::firstFloat)
        .Field("secondFloat", &FloatPicker::secondFloat);
    RegisterCommand<LoadCommand>(registry, "LoadCommand");
    RegisterCommand<SkeletalAnimationCommand>(registry, "SkeletalAnimationCommand")
        .Field("_shouldWaitEndAnimation", &SkeletalAnimationCommand::_shouldWaitEndAnimation)
        .Field("_isLoop", &SkeletalAnimationCommand::_isLoop)
        .Field("_skeleton", &SkeletalAnimationCommand::_skeleton)
        .Field("_animation", &SkeletalAnimationCommand::_animation);
    RegisterCommand<Vibrate>(registry, "Vibrate");
    RegisterCommand<ShowCharacter>(registry, "ShowCharacter")
        .Ref("character", &ShowCharacter::character)
        .Ref("position", &ShowCharacter::position);
    RegisterCommand<NotificationCommand>(registry, "NotificationCommand")
        .Field("text", &NotificationCommand::text)
        .Field("_hideTime", &NotificationCommand::_hideTime);
    RegisterCommand<LoadVariablesCommand>(registry, "LoadVariablesCommand")
        .Field("VariablesToLoad", &LoadVariablesCommand::VariablesToLoad);
    // RegisterQuillonComponents lists this command and LoadVariablesCommand too, with the same
    // fields; a field added in one place belongs in the other as well.
    RegisterCommand<SaveVariablesCommand>(registry, "SaveVariablesCommand")
        .Field("VariablesToSave", &SaveVariablesCommand::VariablesToSave);
    RegisterCommand<SetActive>(registry, "SetActive")
        .Field("_targetGameObject", &SetActive::_targetGameObject)
        .Field("activeState", &SetActive::activeState);
    RegisterCommand<WaitUntilMouseClickCommand>(registry, "WaitUntilMouseClickCommand")
        .Field("WaitForSeconds", &WaitUntilMouseClickCommand::WaitForSeconds);
    // The name comes from the class's own constant, so the document name is changed there and not
    // here.
    RegisterCommand<LoadScene>(registry, LoadScene::DocumentType)
        .Field("_sceneName", &LoadScene::_sceneName)
        .Asset("loadingImage", &LoadScene::loadingImage)
        .Field("sceneNameOLD", &LoadScene::sceneNameOLD);
    RegisterCommand<ReloadScene>(registry, "ReloadScene").Asset("loadingImage", &ReloadScene::loadingImage);
    // Not a command, so it has no item id or indent level. The failure callback is not a field: a
    // loader read from a document starts without one. A stored displayedImage of true would let
    // Loading skip its wait for the picture.
    registry.Register<SceneLoader>("SceneLoader")
        .Asset("loadingTexture", &SceneLoader::loadingTexture)
        .Field("sceneToLoad", &SceneLoader::sceneToLoad)
        .Field("sceneID", &SceneLoader::sceneID)
        .Field("displayedImage", &SceneLoader::displayedImage);

    RegisterCommand<AddStatCommand>(registry, "AddStatCommand").Field("notify", &AddStatCommand::notify);
    RegisterCommand<OpenCharacterUICommand>(registry, "OpenCharacterUICommand");
    RegisterCommand<WatchAdCommand>(registry, "WatchAdCommand");
    // Despite its name this is registered as a plain component, as is SaveTypeFlowchart, so
    // neither gets the common command fields here.
    registry.Register<CharacterChoiceCommand>("CharacterChoiceCommand");
    registry.Register<SaveTypeFlowchart>("SaveTypeFlowchart");
}

} // namespace Quillon
