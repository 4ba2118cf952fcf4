#pragma once
#include <vector>

#include "common/Json.h"
#include "story/assets/Asset.h"

// The price table of one story: one list of price entries per priced slot. A new table holds eight
// empty lists, never missing ones.
class StoryAssets {
public:
    std::vector<Asset> UNUSABLE;
    std::vector<Asset> CLOTH;
    std::vector<Asset> HAIR;
    std::vector<Asset> ACCESSORY;
    std::vector<Asset> ROOM;
    std::vector<Asset> CHARACTER;
    std::vector<Asset> TYPE;
    std::vector<Asset> CHOUSE;

    template <class Self, class Visit>
    static void VisitLists(Self& self, Visit visit) {
        visit("UNUSABLE", self.UNUSABLE);
        visit("CLOTH", self.CLOTH);
        visit("HAIR", self.HAIR);
        visit("ACCESSORY", self.ACCESSORY);
        visit("ROOM", self.ROOM);
        visit("CHARACTER", self.CHARACTER);
        visit("TYPE", self.TYPE);
        visit("CHOUSE", self.CHOUSE);
    }
};

inline void to_json(common::Json& j, const StoryAssets& t) {
    j = common::Json::object();
    StoryAssets::VisitLists(t, [&](const char* name, const std::vector<Asset>& list) { j[name] = list; });
}
// A list the node lacks (or holds as null) stays empty.
inline void from_json(const common::Json& j, StoryAssets& t) {
    t = StoryAssets{};
    StoryAssets::VisitLists(t, [&](const char* name, std::vector<Asset>& list) {
        if (j.contains(name) && !j[name].is_null()) list = j[name].get<std::vector<Asset>>();
    });
}
