/*
 * Answers whether the playthrough owns an item by choosing the list that belongs to the slot and
 * searching it for the id.
 */
#include "story/runtime/forks/IfClothCommand.h"

#include "common/Nullable.h"
#include "engine/Log.h"
#include "player/records/StoryData.h"
#include "story/assets/current/Story.h"

namespace Quillon {

bool IfClothCommand::EvaluateCondition() {
    StoryData* data = Story::GetStoryData();
    // Without a playthrough nothing is owned, so the condition is false for every slot.
    if (!data) return false;
    switch (_slot) {
    case EBodySlot::CLOTH:
        return common::ListContains(data->avalibleCloth, _clothID);
    // Hair alone logs its whole list and the answer. The list is optional, so it is tested before
    // the loop dereferences it.
    case EBodySlot::HAIR: {
        if (data->avalibleHair)
            for (int id : *data->avalibleHair) engine::Log::Info(engine::Log::Format("All hair {0}", id));
        const bool has = common::ListContains(data->avalibleHair, _clothID);
        engine::Log::Info(engine::Log::Format("Has hair {0} : {1}", _clothID, has));
        return has;
    }
    case EBodySlot::ACCESSORY:
        return common::ListContains(data->avalibleJewelry, _clothID);
    case EBodySlot::TYPE:
        return common::ListContains(data->avalibleType, _clothID);
    default:
        return false;
    }
}

std::string IfClothCommand::GetSummary() const {
    return engine::Log::Format("if has {0} : {1}", std::string(EBodySlotName(_slot)), _clothID);
}

} // namespace Quillon
