#pragma once
#include "common/Global.h"
#include <string>

namespace Halden::UI::Modal {

// Where the text-input dialog leaves what the player typed, for the flow that asked for it: the
// account screen reads email, password, phone and code, the promo-code flow reads promo. A password
// and an SMS code are secrets: the flow takes them (which wipes the sink) as soon as it uses them,
// they are never logged, and an entry refused by the password rules is wiped at once.
struct TextInputSinks {
    static inline common::Global<std::string> email;
    static inline common::Global<std::string> password;
    static inline common::Global<std::string> phone;
    static inline common::Global<std::string> code;
    static inline common::Global<std::string> promo;

    // The typed text, leaving the sink empty.
    static std::string TakePassword();
    static std::string TakeCode();
    // Overwrites the text's bytes before emptying it, so no copy of the secret stays behind in
    // the string's buffer.
    static void Wipe(std::string& secret);
    static void Reset();
};

} // namespace Halden::UI::Modal
