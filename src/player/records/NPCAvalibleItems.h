#pragma once

#include "common/Json.h"

#include <optional>
#include <string>
#include <vector>

// The look of one customizable secondary character in a story.
class NPCAvalibleItems {
public:
    using IsJsonRecord = void;

    std::optional<std::string> id;
    int currentCloth = 0;
    int currentHaircut = 0;
    bool IsMirror = false;
    std::optional<std::vector<int>> avalibleClothes{std::in_place};
    std::optional<std::vector<int>> avalibleHaircuts{std::in_place};

    NPCAvalibleItems() = default;
    // A new character's entry: the first cloth and haircut are worn and the only ones unlocked.
    explicit NPCAvalibleItems(std::string characterId)
        : id(std::move(characterId)), avalibleClothes(std::vector<int>{0}), avalibleHaircuts(std::vector<int>{0}) {}

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("currentCloth", self.currentCloth);
        visit("currentHaircut", self.currentHaircut);
        visit("IsMirror", self.IsMirror);
        visit("avalibleClothes", self.avalibleClothes);
        visit("avalibleHaircuts", self.avalibleHaircuts);
    }
    friend bool operator==(const NPCAvalibleItems&, const NPCAvalibleItems&) = default;
};
