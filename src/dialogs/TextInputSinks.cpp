#include "dialogs/TextInputSinks.h"
#include "common/Global.h"

#include <algorithm>

namespace Halden::UI::Modal {

void TextInputSinks::Wipe(std::string& secret) {
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    secret.clear();
}

std::string TextInputSinks::TakePassword() {
    std::string taken = password;
    Wipe(password);
    return taken;
}

std::string TextInputSinks::TakeCode() {
    std::string taken = code;
    Wipe(code);
    return taken;
}

namespace {
const common::OnReset wipeSinks{[] { TextInputSinks::Reset(); }};
} // namespace

void TextInputSinks::Reset() {
    for (auto* text : {&email, &password, &phone, &code, &promo}) Wipe(*text);
}

} // namespace Halden::UI::Modal
