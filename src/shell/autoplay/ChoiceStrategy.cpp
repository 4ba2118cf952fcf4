/*
 * Turns a strategy's text into a rule for picking options and applies it to one choice point at a
 * time. Parse builds the strategy or explains its refusal, and Choose reports both an index and an
 * outcome. No count of choice points is kept here: the caller passes the point, so the same
 * arguments give the same pick.
 */
#include "shell/autoplay/ChoiceStrategy.h"

#include <algorithm>
#include <charconv>

namespace autoplay {

std::optional<ChoiceStrategy> ChoiceStrategy::Parse(const std::string& text, std::string& error) {
    if (text == "first") return First();
    if (text == "cheapest") return Cheapest();
    const std::string expected = " (first, cheapest, or option positions such as 2,1,3)";
    if (text.empty() || text.find_first_not_of("0123456789,") != std::string::npos) {
        error = "unknown strategy \"" + text + "\"" + expected;
        return std::nullopt;
    }
    std::vector<int> positions;
    std::size_t start = 0;
    while (true) {
        // find gives npos after the last comma, and min turns that into the text's end, which also
        // ends the loop below.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        int position = 0;
        const auto [last, ec] = std::from_chars(item.data(), item.data() + item.size(), position);
        // Refuses empty items, as in "2,,1" or "2,", numbers too large for int, and 0, since
        // Choose subtracts 1 to get an index.
        if (item.empty() || ec != std::errc() || last != item.data() + item.size() || position < 1) {
            error = "the strategy \"" + text + "\" holds \"" + item + "\", which is no option position (1 or more)" +
                    expected;
            return std::nullopt;
        }
        positions.push_back(position);
        if (end == text.size()) break;
        start = end + 1;
    }
    return Listed(std::move(positions));
}

std::string ChoiceStrategy::Describe() const {
    switch (kind_) {
    case Kind::First:
        return "first";
    case Kind::Cheapest:
        return "cheapest";
    case Kind::Listed:
        break;
    }
    std::string list;
    for (int position : positions_) list += (list.empty() ? "" : ",") + std::to_string(position);
    return list + " (then the first option)";
}

int ChoiceStrategy::CheapestAffordable(const std::vector<OfferedChoice>& offers, int coins) {
    int best = -1;
    // The strict comparison keeps the earlier of equal prices: with 7 coins, prices 10, 5, 5 give
    // index 1.
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (Pays(offers[i].price, coins) &&
            (best < 0 || offers[i].price < offers[static_cast<std::size_t>(best)].price))
            best = static_cast<int>(i);
    return best;
}

ChoiceStrategy::Pick ChoiceStrategy::Choose(int point, const std::vector<OfferedChoice>& offers, int coins) const {
    using Outcome = Pick::Outcome;
    if (kind_ == Kind::Cheapest) {
        const int index = CheapestAffordable(offers, coins);
        return {index < 0 ? Outcome::NoneAffordable : Outcome::Chosen, index, index + 1};
    }
    int asked = 1;
    // With "2,1,3", point 1 asks for position 1, which is index 0; point 3 is past the list and
    // keeps the default 1.
    if (kind_ == Kind::Listed && point >= 0 && static_cast<std::size_t>(point) < positions_.size())
        asked = positions_[static_cast<std::size_t>(point)];
    // Tested before the range, so an empty offer reports NoneAffordable rather than OutOfRange.
    if (offers.empty()) return {Outcome::NoneAffordable, -1, asked};
    if (static_cast<std::size_t>(asked) > offers.size()) return {Outcome::OutOfRange, -1, asked};
    const int index = asked - 1;
    const bool affordable = Pays(offers[static_cast<std::size_t>(index)].price, coins);
    return {affordable ? Outcome::Chosen : Outcome::Unaffordable, index, asked};
}

} // namespace autoplay
