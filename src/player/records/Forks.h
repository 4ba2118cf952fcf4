/*
 * Holds the fork ids of a single episode; the episode's number is not kept here, so an entry's
 * place in the enclosing list gives it.
 */
#pragma once

#include "common/Json.h"

#include <optional>
#include <string>
#include <vector>

// The fork ids taken in one episode.
class Forks {
public:
    using IsJsonRecord = void;

    std::optional<std::vector<std::string>> forks{std::in_place};

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("forks", self.forks);
    }
    friend bool operator==(const Forks&, const Forks&) = default;
};
