/*
 * Builds credentials in which the kind decides the fields that are filled, the others staying
 * empty, and finds a linked provider by exact name.
 */
#include "services/auth/Auth.h"

#include <algorithm>

namespace services {

bool AuthUser::HasProvider(std::string_view provider) const {
    return std::find(providers.begin(), providers.end(), provider) != providers.end();
}

Credential Credential::EmailPassword(std::string email, std::string password) {
    Credential c;
    c.kind = Kind::EmailPassword;
    c.email = std::move(email);
    c.password = std::move(password);
    return c;
}

Credential Credential::Phone(std::string verificationId, std::string code) {
    Credential c;
    c.kind = Kind::Phone;
    c.verificationId = std::move(verificationId);
    c.code = std::move(code);
    return c;
}

Credential Credential::GamesPlatform(std::string authCode) {
    Credential c;
    c.kind = Kind::GamesPlatform;
    // Shares the field with the phone code; kind tells a reader which of the two it holds.
    c.code = std::move(authCode);
    return c;
}

} // namespace services
