#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/database/Database.h"

namespace services {

using PathSegments = std::vector<std::string>;

// The JSON tree shared by the embedded database and its fake: path handling, key rules, placeholder
// resolution, and sets that remove nodes emptied by a removal.
class JsonTree {
public:
    // "/a//b/" reads as "a/b": callers build paths by joining ("users/" + id, "/sheets/all/" + code).
    static PathSegments Split(std::string_view path);
    static std::string Join(const PathSegments& segments, std::size_t count = SIZE_MAX);
    static bool IsPrefix(const PathSegments& prefix, const PathSegments& of);
    static bool IsInfoPath(const PathSegments& segments);

    // The first key that breaks the rules (empty, not UTF-8, or holding . # $ [ ] / or a control character),
    // in a path or anywhere in a value (placeholders aside); nothing when all are valid.
    static std::optional<std::string> BadKeyIn(const PathSegments& path);
    static std::optional<std::string> BadKeyIn(const Json& value);

    // Whether value is Database::ServerTimestamp(), told without building one.
    static bool IsPlaceholder(const Json& value);
    // Replaces placeholders by `serverTimeMs` and drops null members (a null is an absence).
    static void Prepare(Json& value, std::int64_t serverTimeMs);

    // A decimal segment below a list names its element ("Slots/0"); past the list's end it is a key
    // as any other, and setting it turns the list into an object as before.
    const Json* Find(const PathSegments& path) const;
    Snapshot SnapshotAt(const PathSegments& path) const;
    // Whether a set at path only adds or replaces one member: its parent is there and is an object,
    // or a list holding that element. Such a set, replayed on the same tree, leaves the same tree.
    bool SetsInPlace(const PathSegments& path) const;
    // Sets the value at path (null removes it, and ancestors left empty by that go too; an element
    // of a list is not removed).
    void Set(const PathSegments& path, Json value);

    Json& Root() { return root_; }
    const Json& Root() const { return root_; }

private:
    Json root_ = Json::object();
};

} // namespace services
