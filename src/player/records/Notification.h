#pragma once

#include "common/Json.h"

#include <optional>
#include <string>

namespace Notification::Developer {

// The flag of one developer notice, kept in the player record.
class Notification {
public:
    using IsJsonRecord = void;

    std::optional<std::string> name;
    bool value = false;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("name", self.name);
        visit("value", self.value);
    }
};

} // namespace Notification::Developer
