#pragma once
#include "common/JsonValue.h"

namespace engine {

// Documents and asset files keep their members in the order they were written, so that writing a
// loaded document back gives the same text order.
using Json = common::Json;

} // namespace engine
