#pragma once

#include "common/DateTime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Reads the date texts of records written before dates were stored in the ISO form. Those texts were
// written with whatever regional settings the device had, so a few fixed forms are tried in order.
class DataExtentsion {
public:
    static constexpr std::array<std::string_view, 9> AllowedFormats = {
        "M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm:ss",    "M/d/yyyy",
        "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy H:mm:ss",  "dd.MM.yyyy",
        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
    };

    // The first of AllowedFormats that matches the whole text, else the ISO form (with a fraction or
    // a zone, 'T' or a space between date and time). The same text reads the same on every device:
    // no reading depends on the device's regional settings. Blank or null text gives the minimum
    // date silently; unreadable text logs and gives the minimum date (a reward due in the past).
    // Values carry no zone unless the text names one.
    static common::DateTime ToDateTime(const std::optional<std::string>& text);
    static common::DateTime ToDateTime(std::string_view text);

    // The text read with one pattern of AllowedFormats' kind, exactly and whole; nullopt otherwise.
    static std::optional<common::DateTime> ParseExact(std::string_view text, std::string_view pattern);
};
