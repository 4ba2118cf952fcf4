#pragma once
#include <optional>

namespace engine {
class Host;
}

// Proof that the caller is an authoring tool: operations that change shared content (such as the
// cloud price node every player reads) take one. It is only handed out by a host in editing mode,
// which play never uses, so no play-time path can reach them.
class AuthoringToken {
public:
    // A token while the host is in editing mode; none otherwise.
    static std::optional<AuthoringToken> For(const engine::Host& host);

private:
    AuthoringToken() = default;
};
