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
