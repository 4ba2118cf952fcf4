#pragma once
#include <string>

#include "common/Json.h"

// One entry of a story's price table, as it travels to and from the hosted database.
class Asset {
public:
    std::string description;
    int id = 0;
    int price = 0;
};

// Members in this order: "description", "id", "price". Reading is strict about types: a price entry
// with a text price is a malformed reply, not a free item.
inline void to_json(common::Json& j, const Asset& a) {
    j = common::Json::object();
    j["description"] = a.description;
    j["id"] = a.id;
    j["price"] = a.price;
}
inline void from_json(const common::Json& j, Asset& a) {
    a = Asset{};
    if (j.contains("description") && !j["description"].is_null()) a.description = j["description"].get<std::string>();
    if (j.contains("id")) a.id = j["id"].get<int>();
    if (j.contains("price")) a.price = j["price"].get<int>();
}
