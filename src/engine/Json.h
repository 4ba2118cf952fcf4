#pragma once
#include <nlohmann/json.hpp>

namespace engine {

// Documents and asset files keep their members in the order they were written, so that writing a
// loaded document back gives the same text order.
using Json = nlohmann::ordered_json;

} // namespace engine
