#pragma once
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

// One option of a choice point as the player sees it: its label and what it costs now (0 when free
// or already owned).
struct OfferedChoice {
    std::string label;
    int price = 0;
};

// How an unattended player picks among the options of each choice point (Strategy): the first
// option, the cheapest one, or the positions of a list, one per choice point in the order they come
// (the first option once the list is used up).
class ChoiceStrategy {
public:
    enum class Kind { First, Cheapest, Listed };

    struct Pick {
        enum class Outcome {
            Chosen,         // `index` can be paid for
            Unaffordable,   // `index` is what the strategy asks for, and it costs more than the coins held
            OutOfRange,     // the list names a position past the options offered (`asked`, 1-based)
            NoneAffordable, // no option can be paid for (or none is offered)
        };
        Outcome outcome = Outcome::NoneAffordable;
        int index = -1; // 0-based
        int asked = 0;  // the 1-based position the strategy asked for
    };

    // "first", "cheapest", or positions such as "2,1,3" (each 1 or more). Null with `error` set for
    // anything else.
    static std::optional<ChoiceStrategy> Parse(const std::string& text, std::string& error);
    static ChoiceStrategy First() { return ChoiceStrategy(Kind::First, {}); }
    static ChoiceStrategy Cheapest() { return ChoiceStrategy(Kind::Cheapest, {}); }
    static ChoiceStrategy Listed(std::vector<int> positions) {
        return ChoiceStrategy(Kind::Listed, std::move(positions));
    }

    Kind GetKind() const { return kind_; }
    const std::vector<int>& Positions() const { return positions_; }
    // As the transcript names it: "first", "cheapest", "2,1,3 (then the first option)".
    std::string Describe() const;

    // The pick at choice point `point` (0-based, counted over the whole run) among `offers` with
    // `coins` held. `cheapest` never picks what cannot be paid for; `first` and a list pick their
    // option whatever it costs and say when it is more than the coins held, so the game can refuse it.
    Pick Choose(int point, const std::vector<OfferedChoice>& offers, int coins) const;
    // Whether `coins` pay `price`; a price of 0 or less pays on any balance, as in the game.
    static bool Pays(int price, int coins) { return price <= 0 || price <= coins; }
    // The lowest price that can be paid, the first among equals; -1 when there is none.
    static int CheapestAffordable(const std::vector<OfferedChoice>& offers, int coins);

private:
    ChoiceStrategy(Kind kind, std::vector<int> positions) : kind_(kind), positions_(std::move(positions)) {}

    Kind kind_ = Kind::First;
    std::vector<int> positions_; // 1-based
};

} // namespace autoplay
