#pragma once

#include "common/DateTime.h"

#include "common/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// JSON for the saved records. Member order matters (the cloud copy and golden files compare
// byte for byte), so documents are ordered. Each record lists its members once, in a static
// VisitMembers(self, visitor) template; the writer and the reader below walk that one list, so
// the order and the names cannot drift apart between saving and loading.
//
// Reading follows the record rules: the record is built by its constructor first, members the
// document has replace the defaults, members it lacks keep them, unknown members are ignored,
// and a member of the wrong type is a JsonFormatError naming the member's path.
namespace common {

// A map that keeps insertion order, as the record's dictionaries are written in the order their
// entries were added.
template <class T>
class OrderedMap : public JsonObjectMap<std::string, T> {
public:
    using JsonObjectMap<std::string, T>::JsonObjectMap;
};

class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value sits in the document: "PlayerData.Stories.QY_Cover.Slots[0].Progress". Built as a
// chain on the stack while reading and turned into text only for an error message.
class JsonPath {
public:
    explicit JsonPath(std::string_view root) : name_(root) {}
    JsonPath(const JsonPath& parent, std::string_view member) : parent_(&parent), name_(member) {}
    JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    std::string ToString() const;

private:
    const JsonPath* parent_ = nullptr;
    std::string_view name_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

// "integer", "float", "string", "boolean", "null", "object", "array".
const char* JsonTypeText(const Json& value);

// Throws JsonFormatError "<path>: <what>".
[[noreturn]] void ThrowJsonError(const JsonPath& path, std::string_view what);

// Throws "<path>: expected <expected>, got <type>".
[[noreturn]] void ThrowWrongType(const JsonPath& path, std::string_view expected, const Json& got);

// Member converters, given as a third argument in VisitMembers.
// A list that may be stored as a single object: an object reads as a list of one, an array as
// the list, null as null, any other token as an empty list. Written as an array (null as null).
struct SingleOrArray {};
// An obsolete list kept only for upgrades: written as null while it is absent or empty (what the
// upgrade could not place stays in it); an array reads as the list, anything else as null.
struct ObsoleteList {};
// A computed member: written, and a value read for it is ignored.
struct WriteOnly {};

// Records opt in with `using IsJsonRecord = void;` and a static VisitMembers.
template <class T>
concept JsonRecord = requires {
    typename T::IsJsonRecord;
};

// ---- values ------------------------------------------------------------------------------
// Ints read only from JSON integers, floats from any number, texts from strings, dates from the
// record's ISO text.
void ReadJson(const Json& json, const JsonPath& path, int& out);
void ReadJson(const Json& json, const JsonPath& path, bool& out);
void ReadJson(const Json& json, const JsonPath& path, float& out);
void ReadJson(const Json& json, const JsonPath& path, double& out);
void ReadJson(const Json& json, const JsonPath& path, std::string& out);
void ReadJson(const Json& json, const JsonPath& path, DateTime& out);

Json WriteJson(int value);
Json WriteJson(bool value);
// Written with the shortest text that reads back as the same float (0.1f as 0.1, not
// 0.10000000149011612), always with a decimal point (1.0).
Json WriteJson(float value);
Json WriteJson(double value);
Json WriteJson(const std::string& value);
Json WriteJson(const DateTime& value);

template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<T>& out);
template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::vector<T>& out);
template <class T>
void ReadJson(const Json& json, const JsonPath& path, OrderedMap<T>& out);
template <JsonRecord T>
void ReadJson(const Json& json, const JsonPath& path, T& out);
template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<std::vector<T>>& out, SingleOrArray);
template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<std::vector<T>>& out, ObsoleteList);
template <class T>
void ReadJson(const Json&, const JsonPath&, T&, WriteOnly) {}

template <class T>
Json WriteJson(const std::optional<T>& value);
template <class T>
Json WriteJson(const std::vector<T>& value);
template <class T>
Json WriteJson(const OrderedMap<T>& value);
template <JsonRecord T>
Json WriteJson(const T& record);
template <class T>
Json WriteJson(const T& value, SingleOrArray) {
    return WriteJson(value);
}
template <class T>
Json WriteJson(const std::optional<std::vector<T>>& value, ObsoleteList) {
    return value && !value->empty() ? WriteJson(value) : Json(nullptr);
}
template <class T>
Json WriteJson(const T& value, WriteOnly) {
    return WriteJson(value);
}

// ---- the two visitors -----------------------------------------------------------------------
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(Json& object) : members_(object.get_ref<Json::object_t&>()) {}

    template <class T, class... Converter>
    void operator()(const char* name, const T& value, Converter... converter) {
        // Appended without the map's duplicate search: a record's member names are unique.
        members_.Container::emplace_back(name, WriteJson(value, converter...));
    }

private:
    Json::object_t& members_;
};

// Counts a record's members, so the writer can size the member list once.
class JsonMemberCounter {
public:
    template <class T, class... Converter>
    void operator()(const char*, const T&, Converter...) {
        ++count;
    }
    std::size_t count = 0;
};

class JsonObjectReader {
public:
    JsonObjectReader(const Json& object, const JsonPath& path)
        : members_(object.get_ref<const Json::object_t&>()), path_(path) {}

    template <class T, class... Converter>
    void operator()(const char* name, T& value, Converter... converter) {
        const Json* member = Find(name);
        if (member == nullptr) return;
        ReadJson(*member, JsonPath(path_, name), value, converter...);
    }

private:
    // Documents written by the game hold the members in the order they are asked for, so the
    // member after the last one found is tried before a full search.
    const Json* Find(std::string_view name);

    const Json::object_t& members_;
    const JsonPath& path_;
    std::size_t next_ = 0;
};

// ---- template definitions ---------------------------------------------------------------------
template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<T>& out) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (!out) out.emplace();
    ReadJson(json, path, *out);
}

template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::vector<T>& out) {
    if (!json.is_array()) ThrowWrongType(path, "an array", json);
    out.clear();
    out.reserve(json.size());
    std::size_t index = 0;
    for (const auto& element : json) {
        out.emplace_back();
        ReadJson(element, JsonPath(path, index++), out.back());
    }
}

template <class T>
void ReadJson(const Json& json, const JsonPath& path, OrderedMap<T>& out) {
    if (!json.is_object()) ThrowWrongType(path, "an object", json);
    out.clear();
    out.reserve(json.size());
    for (const auto& [key, element] : json.items()) {
        T value{};
        ReadJson(element, JsonPath(path, key), value);
        // The document's keys are already unique.
        out.OrderedMap<T>::Container::emplace_back(key, std::move(value));
    }
}

template <JsonRecord T>
void ReadJson(const Json& json, const JsonPath& path, T& out) {
    if (!json.is_object()) ThrowWrongType(path, "an object", json);
    JsonObjectReader reader(json, path);
    T::VisitMembers(out, reader);
}

template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<std::vector<T>>& out, SingleOrArray) {
    if (json.is_null()) {
        out.reset();
    } else if (json.is_object()) {
        out.emplace(1);
        ReadJson(json, JsonPath(path, std::size_t{0}), out->front());
    } else if (json.is_array()) {
        out.emplace();
        ReadJson(json, path, *out);
    } else {
        out.emplace();
    }
}

template <class T>
void ReadJson(const Json& json, const JsonPath& path, std::optional<std::vector<T>>& out, ObsoleteList) {
    if (json.is_array()) {
        out.emplace();
        ReadJson(json, path, *out);
    } else {
        out.reset();
    }
}

template <class T>
Json WriteJson(const std::optional<T>& value) {
    return value ? WriteJson(*value) : Json(nullptr);
}

template <class T>
Json WriteJson(const std::vector<T>& value) {
    Json array = Json::array();
    auto& elements = array.get_ref<Json::array_t&>();
    elements.reserve(value.size());
    for (const auto& element : value) elements.push_back(WriteJson(element));
    return array;
}

template <class T>
Json WriteJson(const OrderedMap<T>& value) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(value.size());
    for (const auto& [key, element] : value) members.Container::emplace_back(key, WriteJson(element));
    return object;
}

template <JsonRecord T>
Json WriteJson(const T& record) {
    Json object = Json::object();
    // The member list must not grow while written: its entries cannot be moved (the keys are
    // const), so every reallocation would copy the subtrees already written.
    JsonMemberCounter counter;
    T::VisitMembers(record, counter);
    object.get_ref<Json::object_t&>().reserve(counter.count);
    JsonObjectWriter writer(object);
    T::VisitMembers(record, writer);
    return object;
}

// ---- whole documents --------------------------------------------------------------------------
// Compact text, the form the records are stored in. Invalid UTF-8 in a text is replaced rather
// than failing the save.
std::string DumpCompact(const Json& document);

// ---- bounds of what is read ----------------------------------------------------------------
// Every reader of JSON from a file or the store refuses text past these bounds, so no copy, walk
// or writer of a value read from outside can run out of stack or time. A real record or document
// nests a few dozen levels; a scene nests two levels per object.
inline constexpr std::size_t kMaxJsonDepth = 512;
// A record: a long play's is some hundred KB, the largest one benchmarked 1 MB.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{8} << 20;

// Parses text of at most maxBytes bytes (content, the game's own, is bounded in depth only) that
// nests at most kMaxJsonDepth levels. Every failure is a JsonFormatError "<root>: <reason>":
// "malformed JSON: ..." (a number past the double range too), "nested deeper than 512 levels",
// "larger than N bytes (M)".
Json ParseJson(std::string_view text, std::string_view root, std::size_t maxBytes = SIZE_MAX);
// A record's text: ParseJson within kMaxRecordBytes.
Json ParseDocument(std::string_view text, std::string_view root);
// "malformed JSON: <the library's message without its tag>", for a reader that parses on its own.
std::string JsonFailure(const Json::exception& error);
// Whether a value built in memory nests deeper than kMaxJsonDepth (it is then never stored).
bool NestsTooDeep(const Json& value);

// Reads a whole record from a parsed document into a new record; nothing is left behind when
// it throws.
template <JsonRecord T>
T ReadRecord(const Json& document, std::string_view root) {
    T record;
    ReadJson(document, JsonPath(root), record);
    return record;
}

} // namespace common
