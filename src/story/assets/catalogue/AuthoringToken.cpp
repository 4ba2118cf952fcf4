/*
 * The constructor is private, so callers have to come through For and its editing-mode check.
 */
#include "story/assets/catalogue/AuthoringToken.h"

#include "engine/Host.h"

std::optional<AuthoringToken> AuthoringToken::For(const engine::Host& host) {
    if (!host.EditingMode()) return std::nullopt;
    return AuthoringToken();
}
