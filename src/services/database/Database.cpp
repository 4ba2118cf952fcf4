/*
 * Builds convenience calls on the virtual operations, so these need only WriteJson and UpdateIf
 * from an implementation.
 */
#include "services/database/Database.h"

#include "common/Json.h"

namespace services {

std::string Snapshot::Key() const {
    const auto slash = path.rfind('/');
    // "users/42" gives "42"; "users" has no slash and is its own key.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::Task<void> Database::Write(std::string_view path, Json value) {
    return WriteJson(path, common::DumpCompact(value));
}

engine::Task<bool> Database::CompareAndSet(std::string_view path, const Json& expected, const Json& replacement) {
    // Captures copies, so the decision stays valid should it run after this call returns.
    return UpdateIf(path, [expected, replacement](const Snapshot& current) -> std::optional<Json> {
        if (current.Value() != expected) return std::nullopt;
        return replacement;
    });
}

} // namespace services
