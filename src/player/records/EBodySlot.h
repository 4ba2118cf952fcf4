#pragma once

// Item kind and body slot of a story item. The numbers are stored in records and price tables.
enum class EBodySlot {
    UNUSABLE = 0,
    CLOTH = 1,
    HAIR = 2,
    ACCESSORY = 3,
    ROOM = 4,
    CHARACTER = 5,
    TYPE = 6, // body type
    VARIABLE = 7,
    CHOUSE = 8,
    EMO = 9,
    OverCloth = 10,
};

// The slot's name as price nodes and logs write it.
inline const char* EBodySlotName(EBodySlot slot) {
    switch (slot) {
    case EBodySlot::UNUSABLE:
        return "UNUSABLE";
    case EBodySlot::CLOTH:
        return "CLOTH";
    case EBodySlot::HAIR:
        return "HAIR";
    case EBodySlot::ACCESSORY:
        return "ACCESSORY";
    case EBodySlot::ROOM:
        return "ROOM";
    case EBodySlot::CHARACTER:
        return "CHARACTER";
    case EBodySlot::TYPE:
        return "TYPE";
    case EBodySlot::VARIABLE:
        return "VARIABLE";
    case EBodySlot::CHOUSE:
        return "CHOUSE";
    case EBodySlot::EMO:
        return "EMO";
    case EBodySlot::OverCloth:
        return "OverCloth";
    }
    return "UNKNOWN";
}
