/*
 * Turns stored date text into a DateTime. ToDateTime offers the text to ParseExact with one
 * allowed pattern after another, then tries the ISO form, and falls back to the minimum date.
 * ParseExact walks pattern and text side by side, one run of equal pattern letters at a time, and
 * succeeds only if both are used up together.
 */
#include "player/records/DataExtentsion.h"

#include "engine/Log.h"

#include <cctype>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `minDigits` to `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // Takes digits greedily up to maxDigits. The callers ask for four at most, so the value cannot
    // overflow an int.
    int digits = 0;
    int value = 0;
    while (digits < maxDigits && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    out = value;
    return digits >= minDigits;
}

// Only the text is upper-cased, so word must be given in capitals. pos must not lie past the end,
// or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
    return true;
}

} // namespace

std::optional<common::DateTime> DataExtentsion::ParseExact(std::string_view text, std::string_view pattern) {
    // Fields the pattern does not name keep these values: a pattern with only a date gives
    // midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool twelveHour = false;
    std::optional<bool> pm;
    std::size_t pos = 0;
    for (std::size_t p = 0; p < pattern.size();) {
        const char c = pattern[p];
        std::size_t run = 1;
        while (p + run < pattern.size() && pattern[p + run] == c) ++run;
        // The number fields: a one-letter field takes one or two digits, a two-letter one two.
        int* number = c == 'M'               ? &month
                      : c == 'd'             ? &day
                      : c == 'h' || c == 'H' ? &hour
                      : c == 'm'             ? &minute
                      : c == 's'             ? &second
                                             : nullptr;
        bool ok = true;
        if (c == 'y') {
            ok = run == 4 && ReadNumber(text, pos, 4, 4, year);
        } else if (number) {
            twelveHour = twelveHour || c == 'h';
            ok = run <= 2 && ReadNumber(text, pos, static_cast<int>(run), 2, *number);
        } else if (c == 't') {
            if (StartsWithNoCase(text, pos, "AM")) pm = false;
            else if (StartsWithNoCase(text, pos, "PM")) pm = true;
            else ok = false;
            pos += 2;
        } else {
            // Every other character stands for itself, once per occurrence.
            for (std::size_t i = 0; ok && i < run; ++i, ++pos) ok = pos < text.size() && text[pos] == c;
        }
        if (!ok) return std::nullopt;
        p += run;
    }
    // Text left over after the pattern is a mismatch, not something to ignore.
    if (pos != text.size()) return std::nullopt;
    if (twelveHour) {
        // A 12-hour field needs its AM or PM. 12 AM becomes 12 % 12 + 0 = 0, 12 PM becomes 0 + 12
        // = 12, and 1 PM becomes 13.
        if (hour < 1 || hour > 12 || !pm) return std::nullopt;
        hour = hour % 12 + (*pm ? 12 : 0);
    } else if (pm) {
        return std::nullopt;
    }
    return common::DateTime::TryFromParts(year, month, day, hour, minute, second, 0, 0,
                                          common::DateTimeKind::Unspecified);
}

common::DateTime DataExtentsion::ToDateTime(const std::optional<std::string>& text) {
    return text ? ToDateTime(std::string_view(*text)) : common::DateTime::MinValue();
}

common::DateTime DataExtentsion::ToDateTime(std::string_view text) {
    // Blank text counts as no date and is not logged.
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return common::DateTime::MinValue();
    // The first pattern that fits wins, so the order of AllowedFormats decides how text that fits
    // several is read.
    for (const auto pattern : AllowedFormats)
        if (auto parsed = ParseExact(text, pattern)) return *parsed;
    if (auto iso = common::DateTime::ParseIso(text)) return *iso;
    // The ISO form with a space between date and time.
    if (text.size() > 10 && text[10] == ' ') {
        // Index 10 follows the ten characters of the date: "2024-05-01 10:20:30" is retried as
        // "2024-05-01T10:20:30".
        std::string joined(text);
        joined[10] = 'T';
        if (auto iso = common::DateTime::ParseIso(joined)) return *iso;
    }
    // The caller gets the same minimum date as for blank text; only this warning tells the two
    // apart.
    engine::Log::Warning("[Error] Не удалось распарсить дату: '" + std::string(text) + "'");
    return common::DateTime::MinValue();
}
