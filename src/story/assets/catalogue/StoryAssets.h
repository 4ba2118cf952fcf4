#pragma once
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "common/Json.h"
#include "story/assets/catalogue/Asset.h"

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

    // Reads a price node of the hosted database, which is outside input: the node must be an object,
    // each list it holds an array (missing or null reads as empty), each entry an object with integer
    // "id" and "price" (a text "description" is optional). A negative price reads as 0 (free), never
    // as a gift of coins. Anything else throws common::JsonFormatError naming the member, so a
    // malformed node is refused whole and no price is taken from it.
    static StoryAssets FromCloud(const common::Json& node) {
        if (!node.is_object()) throw common::JsonFormatError("price node: expected an object");
        StoryAssets table;
        VisitLists(table, [&](const char* name, std::vector<Asset>& list) {
            if (!node.contains(name) || node[name].is_null()) return;
            const auto& entries = node[name];
            const std::string where = std::string("price node.") + name;
            if (!entries.is_array()) throw common::JsonFormatError(where + ": expected an array");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const auto& e = entries[i];
                const std::string at = where + "[" + std::to_string(i) + "]";
                if (!e.is_object()) throw common::JsonFormatError(at + ": expected an object");
                Asset entry;
                entry.id = CloudInteger(e, "id", at);
                entry.price = std::max(0, CloudInteger(e, "price", at));
                if (e.contains("description") && !e["description"].is_null()) {
                    if (!e["description"].is_string())
                        throw common::JsonFormatError(at + ".description: expected a text");
                    entry.description = e["description"].get<std::string>();
                }
                list.push_back(std::move(entry));
            }
        });
        return table;
    }

private:
    static int CloudInteger(const common::Json& entry, const char* member, const std::string& at) {
        if (!entry.contains(member)) throw common::JsonFormatError(at + "." + member + ": missing");
        const auto& v = entry[member];
        if (v.is_number_unsigned() && v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX))
            return static_cast<int>(v.get<unsigned long long>());
        if (v.is_number_integer() && !v.is_number_unsigned() && v.get<long long>() >= INT_MIN &&
            v.get<long long>() <= INT_MAX)
            return static_cast<int>(v.get<long long>());
        throw common::JsonFormatError(at + "." + member + ": expected an integer, got " + v.dump());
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
