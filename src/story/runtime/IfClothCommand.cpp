/*
 * Decides a condition by whether the current story's save lists item _clothID as available. _slot
 * picks which of the save's four optional id lists is searched: cloth, hair, jewelry or type.
 * Without a save, or for another slot, the condition is false.
 */
#include "story/runtime/IfClothCommand.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "player/StoryData.h"
#include "story/assets/Story.h"

namespace Quillon {
namespace {

// An absent list counts as empty. With the list {2, 5}, id 5 gives true and id 3 gives false.
bool Holds(const std::optional<std::vector<int>>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

const char* SlotName(EBodySlot slot) {
    switch (slot) {
    case EBodySlot::UNUSABLE: return "UNUSABLE";
    case EBodySlot::CLOTH: return "CLOTH";
    case EBodySlot::HAIR: return "HAIR";
    case EBodySlot::ACCESSORY: return "ACCESSORY";
    case EBodySlot::ROOM: return "ROOM";
    case EBodySlot::CHARACTER: return "CHARACTER";
    case EBodySlot::TYPE: return "TYPE";
    case EBodySlot::VARIABLE: return "VARIABLE";
    case EBodySlot::CHOUSE: return "CHOUSE";
    case EBodySlot::EMO: return "EMO";
    case EBodySlot::OverCloth: return "OverCloth";
    }
    // Reached only by a number that matches no enumerator, so the summary still gets a printable
    // name.
    return "UNKNOWN";
}

} // namespace

bool IfClothCommand::EvaluateCondition() {
    StoryData* data = Story::GetStoryData();
    if (!data) return false;
    switch (_slot) {
    case EBodySlot::CLOTH: return Holds(data->avalibleCloth, _clothID);
    case EBodySlot::HAIR: {
        // The loop needs its own check because it dereferences the optional list; Holds makes the
        // same check for itself.
        if (data->avalibleHair)
            for (int id : *data->avalibleHair) engine::Log::Info(engine::Log::Format("All hair {0}", id));
        const bool has = Holds(data->avalibleHair, _clothID);
        engine::Log::Info(engine::Log::Format("Has hair {0} : {1}", _clothID, has));
        return has;
    }
    case EBodySlot::ACCESSORY: return Holds(data->avalibleJewelry, _clothID);
    case EBodySlot::TYPE: return Holds(data->avalibleType, _clothID);
    default: return false;
    }
}

std::string IfClothCommand::GetSummary() const {
    return engine::Log::Format("if has {0} : {1}", std::string(SlotName(_slot)), _clothID);
}

} // namespace Quillon
