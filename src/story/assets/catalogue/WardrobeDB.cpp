/*
 * Registers the wardrobe catalogue as "WardrobeDB", pairing its story number and five item lists
 * with the field names they are registered under.
 */
#include "story/assets/catalogue/WardrobeDB.h"

void RegisterWardrobeDB(engine::ComponentRegistry& registry) {
    registry.Register<WardrobeDB>("WardrobeDB")
        .Field("storyID", &WardrobeDB::storyID)
        .Assets("typeAssets", &WardrobeDB::typeAssets)
        .Assets("hairAssets", &WardrobeDB::hairAssets)
        .Assets("clothAssets", &WardrobeDB::clothAssets)
        .Assets("accessoryAssets", &WardrobeDB::accessoryAssets)
        .Assets("emoAssets", &WardrobeDB::emoAssets);
}
