#include "services/database/JsonTree.h"

#include <algorithm>

#include "common/Text.h"

namespace services {

PathSegments JsonTree::Split(std::string_view path) {
    PathSegments segments;
    std::size_t start = 0;
    // For "a//b" the starts are 0, 2, 3 and 5: "a" is taken, the empty piece at 2 is skipped, "b"
    // is taken, and 5 is past the size of 4, which ends the loop.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) segments.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

std::string JsonTree::Join(const PathSegments& segments, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < segments.size() && i < count; ++i) {
        if (i) text += '/';
        text += segments[i];
    }
    return text;
}

// Whole segments are compared, so "users" is a prefix of "users/1" but not of "users2". A path is
// a prefix of itself, and the empty path is a prefix of every path.
bool JsonTree::IsPrefix(const PathSegments& prefix, const PathSegments& of) {
    if (prefix.size() > of.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (prefix[i] != of[i]) return false;
    return true;
}

bool JsonTree::IsInfoPath(const PathSegments& segments) { return !segments.empty() && segments[0] == ".info"; }

std::optional<std::string> JsonTree::BadKeyIn(const PathSegments& path) {
    for (const auto& s : path)
        if (!common::IsDatabaseKey(s)) return s;
    return std::nullopt;
}

// Both walks below go through the member and element lists themselves and pass over leaves without
// a call: they run over every node of a whole record on each save.
std::optional<std::string> JsonTree::BadKeyIn(const Json& value) {
    if (value.is_object()) {
        if (IsPlaceholder(value)) return std::nullopt;
        for (const auto& [key, child] : value.get_ref<const Json::object_t&>()) {
            if (!common::IsDatabaseKey(key)) return key;
            if (child.is_structured())
                if (auto bad = BadKeyIn(child)) return bad;
        }
    } else if (value.is_array()) {
        for (const auto& child : value.get_ref<const Json::array_t&>())
            if (child.is_structured())
                if (auto bad = BadKeyIn(child)) return bad;
    }
    return std::nullopt;
}

bool JsonTree::IsPlaceholder(const Json& value) {
    if (!value.is_object() || value.size() != 1) return false;
    const auto& [key, inner] = value.get_ref<const Json::object_t&>().front();
    return key == ".server" && inner.is_string() && inner.get_ref<const std::string&>() == "timestamp";
}

void JsonTree::Prepare(Json& value, std::int64_t serverTimeMs) {
    if (value.is_object()) {
        if (IsPlaceholder(value)) {
            value = serverTimeMs;
            return;
        }
        auto& members = static_cast<Json::object_t::Container&>(value.get_ref<Json::object_t&>());
        // The surviving members are compacted in one pass and keep their order. A null passed in
        // as the whole value is left alone, and Set then reads it as a removal.
        members.erase(std::remove_if(members.begin(), members.end(), [](const auto& m) { return m.second.is_null(); }),
                      members.end());
        for (auto& [key, child] : members)
            if (child.is_structured()) Prepare(child, serverTimeMs);
    } else if (value.is_array()) {
        // Null elements stay in a list, because dropping one would shift the index of those after
        // it.
        for (auto& child : value.get_ref<Json::array_t&>())
            if (child.is_structured()) Prepare(child, serverTimeMs);
    }
}

namespace {

// The element of an array a decimal segment names, so a write can reach one member of a list
// entry without replacing the list; null when the segment names no element.
template <class J>
J* Element(J& array, const std::string& segment) {
    // At most nine digits keeps the index below 1,000,000,000, so the sum cannot overflow. "01" is
    // refused so that each element has a single name.
    if (segment.empty() || segment.size() > 9 || (segment.size() > 1 && segment[0] == '0')) return nullptr;
    std::size_t index = 0;
    for (char c : segment) {
        if (c < '0' || c > '9') return nullptr;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index < array.size() ? &array[index] : nullptr;
}

} // namespace

const Json* JsonTree::Find(const PathSegments& path) const {
    const Json* node = &root_;
    for (const auto& s : path) {
        if (node->is_array()) {
            node = Element(*node, s);
            if (!node) return nullptr;
            continue;
        }
        if (!node->is_object()) return nullptr;
        auto it = node->find(s);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool JsonTree::SetsInPlace(const PathSegments& path) const {
    if (path.empty()) return false;
    // For "a/b/c" this looks up "a/b", and the last segment is then tested against what was found
    // there.
    const Json* parent = Find(PathSegments(path.begin(), path.end() - 1));
    return parent && (parent->is_object() || (parent->is_array() && Element(*parent, path.back())));
}

Snapshot JsonTree::SnapshotAt(const PathSegments& path) const {
    Snapshot snap;
    snap.path = Join(path);
    const Json* node = Find(path);
    // The root always exists as an object; an empty one reads as nothing stored.
    if (node && !(path.empty() && node->empty())) {
        snap.exists = true;
        snap.json = node->dump();
    }
    return snap;
}

void JsonTree::Set(const PathSegments& path, Json value) {
    if (path.empty()) {
        root_ = value.is_null() ? Json::object() : std::move(value);
        if (!root_.is_object()) root_ = Json::object(); // the root holds children only
        return;
    }
    if (value.is_null()) {
        // Walk down; stop when the node is not there. Then erase it and any ancestor it leaves empty.
        std::vector<Json*> chain{&root_};
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            Json* node = chain.back();
            if (!node->is_object()) return;
            auto it = node->find(path[i]);
            if (it == node->end()) return;
            chain.push_back(&*it);
        }
        if (!chain.back()->is_object() || !chain.back()->contains(path.back())) return;
        chain.back()->erase(path.back());
        // Goes from the deepest parent upwards, so a pointer is no longer needed once its node is
        // erased. Removing "a/b/c" where c was alone in b erases b from a, and stops at a if it
        // has other members. The root is never erased.
        for (std::size_t i = chain.size() - 1; i > 0; --i) {
            if (!chain[i]->empty()) break;
            chain[i - 1]->erase(path[i - 1]);
        }
        return;
    }
    Json* node = &root_;
    for (const auto& s : path) {
        if (node->is_array())
            if (Json* element = Element(*node, s)) {
                node = element;
                continue;
            }
        if (!node->is_object()) *node = Json::object(); // a child below a leaf makes it a parent
        // A missing key is created here as null, and the next turn of the loop makes it an object
        // if the path goes on.
        node = &(*node)[s];
    }
    *node = std::move(value);
}

} // namespace services
