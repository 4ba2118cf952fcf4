#include "story/runtime/commands/SmallCommandComponents.h"

#include <stdexcept>
#include <type_traits>

#include "story/runtime/commands/AddAchievStepCommand.h"
#include "story/runtime/core/CommandRegistration.h"
#include "story/runtime/commands/DiscardEnergyCommand.h"
#include "story/runtime/commands/FloatPicker.h"
#include "story/runtime/commands/GGCharacterNameCommand.h"
#include "story/runtime/core/InertCommands.h"
#include "story/runtime/episode/LoadCommand.h"
#include "story/runtime/commands/LoadScene.h"
#include "story/runtime/say/NotificationCommand.h"
#include "story/runtime/commands/ReloadScene.h"
#include "story/runtime/commands/SceneLoader.h"
#include "story/runtime/commands/SetActive.h"
#include "story/runtime/commands/SetActiveAccessory.h"
#include "story/runtime/commands/ShowCharacter.h"
#include "story/runtime/views/SkeletalAnimationCommand.h"
#include "story/runtime/commands/Vibrate.h"
#include "story/runtime/say/WaitUntilMouseClickCommand.h"

namespace Quillon {
namespace {

using engine::Json;

// An operand as the framework writes it: {"ref": variable or null, "val": literal}; an object
// operand's literal is a reference too.
template <class D>
void ReadOperand(D& data, const Json& v, engine::ReadContext& ctx) {
    using V = std::remove_cvref_t<decltype(*data.ref.Get())>;
    if (!v.is_object()) throw std::runtime_error("an operand is a JSON object with \"ref\" and \"val\"");
    V* ref = v.contains("ref") ? ctx.ResolveComponentAs<V>(v["ref"]) : nullptr;
    data.ref = ref ? ref->template GetHandle<V>() : engine::Handle<V>();
    if constexpr (std::is_same_v<V, GameObjectVariable>) {
        engine::Object* object = v.contains("val") ? ctx.ResolveObject(v["val"]) : nullptr;
        data.val = object ? object->GetHandle() : engine::Handle<engine::Object>();
    } else {
        data.val = v.contains("val") ? v["val"].get<typename V::ValueType>() : typename V::ValueType{};
    }
}

template <class D>
Json WriteOperand(const D& data, engine::WriteContext& ctx) {
    Json j = Json::object();
    j["ref"] = ctx.RefTo(static_cast<const engine::Component*>(data.ref.Get()));
    if constexpr (std::is_same_v<D, GameObjectData>) j["val"] = ctx.RefTo(data.val.Get());
    else j["val"] = data.val;
    return j;
}

template <class T, class D>
void Operand(engine::TypeBuilder<T>& builder, const std::string& name, D T::*member) {
    builder.Custom(
        name, [member](T& c, const Json& v, engine::ReadContext& ctx) { ReadOperand(c.*member, v, ctx); },
        [member](const T& c, engine::WriteContext& ctx) { return WriteOperand(c.*member, ctx); });
}

} // namespace

void RegisterSmallCommands(engine::ComponentRegistry& registry) {
    RegisterCommand<DiscardEnergyCommand>(registry, "DiscardEnergyCommand");
    RegisterCommand<AddAchievStepCommand>(registry, "AddAchievStepCommand").Field("achiev", &AddAchievStepCommand::achiev);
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
    {
        auto b = RegisterCommand<SetActive>(registry, "SetActive");
        Operand(b, "_targetGameObject", &SetActive::_targetGameObject);
        Operand(b, "activeState", &SetActive::activeState);
    }
    RegisterCommand<WaitUntilMouseClickCommand>(registry, "WaitUntilMouseClickCommand")
        .Field("WaitForSeconds", &WaitUntilMouseClickCommand::WaitForSeconds);
    {
        auto b = RegisterCommand<LoadScene>(registry, LoadScene::DocumentType);
        Operand(b, "_sceneName", &LoadScene::_sceneName);
        b.Asset("loadingImage", &LoadScene::loadingImage).Field("sceneNameOLD", &LoadScene::sceneNameOLD);
    }
    RegisterCommand<ReloadScene>(registry, "ReloadScene").Asset("loadingImage", &ReloadScene::loadingImage);
    registry.Register<SceneLoader>("SceneLoader")
        .Asset("loadingTexture", &SceneLoader::loadingTexture)
        .Field("sceneToLoad", &SceneLoader::sceneToLoad)
        .Field("sceneID", &SceneLoader::sceneID)
        .Field("displayedImage", &SceneLoader::displayedImage);

    RegisterCommand<AddStatCommand>(registry, "AddStatCommand").Field("notify", &AddStatCommand::notify);
    RegisterCommand<OpenCharacterUICommand>(registry, "OpenCharacterUICommand");
    RegisterCommand<WatchAdCommand>(registry, "WatchAdCommand");
    registry.Register<CharacterChoiceCommand>("CharacterChoiceCommand");
    registry.Register<SaveTypeFlowchart>("SaveTypeFlowchart");
}

} // namespace Quillon
