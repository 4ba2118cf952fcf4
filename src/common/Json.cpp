/*
 * Converts between JSON values and the scalar types of records, and turns text into a parsed
 * document and back. Reading checks a value's type and range, then assigns the output; a mismatch
 * ends in ThrowJsonError, which puts the path in front of the reason. ParseJson checks size, then
 * nesting, then syntax, so neither the parser nor the recursive walks after it meet unbounded
 * depth. JsonObjectReader::Find keeps a cursor between calls, so lookups made in document order
 * skip the search.
 */
#include "common/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace common {

// Recurses to the root first, so the text grows left to right: root "A", member "B", index 0,
// member "C" gives "A.B[0].C". The chain holds pointers and views, so the parents and the names
// must still be alive here.
std::string JsonPath::ToString() const {
    std::string text = parent_ ? parent_->ToString() : std::string();
    if (isIndex_) {
        text += '[';
        text += std::to_string(index_);
        text += ']';
    } else {
        if (parent_) text += '.';
        text += name_;
    }
    return text;
}

const char* JsonTypeText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "array";
    case Json::value_t::string:
        return "string";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "float";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        return "discarded";
    }
    return "unknown";
}

void ThrowJsonError(const JsonPath& path, std::string_view what) {
    std::string message = path.ToString();
    message += ": ";
    message += what;
    throw JsonFormatError(message);
}

void ThrowWrongType(const JsonPath& path, std::string_view expected, const Json& got) {
    std::string what = "expected ";
    what += expected;
    what += ", got ";
    what += JsonTypeText(got);
    ThrowJsonError(path, what);
}

void ReadJson(const Json& json, const JsonPath& path, int& out) {
    // Tested first because is_number_integer is also true for unsigned values. Read as int64,
    // 18446744073709551615 would become -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            ThrowJsonError(path, "integer out of range: " + std::to_string(value));
        out = static_cast<int>(value);
    } else if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            ThrowJsonError(path, "integer out of range: " + std::to_string(value));
        out = static_cast<int>(value);
    } else {
        // A float token is refused even when it is whole, such as 3.0.
        ThrowWrongType(path, "an integer", json);
    }
}

void ReadJson(const Json& json, const JsonPath& path, bool& out) {
    if (!json.is_boolean()) ThrowWrongType(path, "a boolean", json);
    out = json.get<bool>();
}

void ReadJson(const Json& json, const JsonPath& path, float& out) {
    if (!json.is_number()) ThrowWrongType(path, "a number", json);
    double value = json.get<double>();
    // Converting a double beyond the float range is undefined behaviour; such a value is no
    // volume or speed the game could have written.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        ThrowJsonError(path, "number out of range for a float");
    out = static_cast<float>(value);
}

void ReadJson(const Json& json, const JsonPath& path, double& out) {
    if (!json.is_number()) ThrowWrongType(path, "a number", json);
    out = json.get<double>();
}

void ReadJson(const Json& json, const JsonPath& path, std::string& out) {
    if (!json.is_string()) ThrowWrongType(path, "a string", json);
    out = json.get_ref<const std::string&>();
}

void ReadJson(const Json& json, const JsonPath& path, DateTime& out) {
    if (!json.is_string()) ThrowWrongType(path, "a date-time text", json);
    const auto& text = json.get_ref<const std::string&>();
    auto value = DateTime::ParseIso(text);
    if (!value) ThrowJsonError(path, "expected a date-time text like 2024-05-01T13:45:12+03:00, got \"" + text + "\"");
    out = *value;
}

Json WriteJson(int value) { return Json(value); }
Json WriteJson(bool value) { return Json(value); }

Json WriteJson(float value) {
    // Infinity and NaN have no JSON number form; they skip the text round trip, and the library
    // dumps them as null.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    // The shortest float digits are read back as a double, so 0.1f becomes the double 0.1 and not
    // the widened float.
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return Json(shortest);
}

Json WriteJson(double value) { return Json(value); }
Json WriteJson(const std::string& value) { return Json(value); }
Json WriteJson(const DateTime& value) { return Json(value.ToIsoString()); }

const Json* JsonObjectReader::Find(std::string_view name) {
    // ordered_map hides the vector's operator[] behind its key lookup; index the vector itself.
    const Json::object_t::Container& members = members_;
    // With members a, b, c and requests a then c, a matches here and moves the cursor to 1; b is
    // not c, so the loop finds c and sets it to 3. A name that is absent leaves the cursor where
    // it was, so the next request can still match directly.
    if (next_ < members.size() && members[next_].first == name) return &members[next_++].second;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == name) {
            next_ = i + 1;
            return &members[i].second;
        }
    }
    return nullptr;
}

std::string DumpCompact(const Json& document) { return document.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// Counted on the text before it is parsed: the library's parser does not bound depth, and the
// value it would build is what later walks recurse over.
bool TextNestsTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it
            // stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 512 passes; the 513th open bracket is refused.
            if (++depth > kMaxJsonDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, since the unsigned count would wrap;
            // mismatched brackets are left for the parser to report.
            --depth;
        }
    }
    return false;
}

// `levels` is how many containers may still open: with 1, [] fits and [[]] does not. Stopping at 0
// also bounds this recursion, however deep the value is.
bool NestsDeeperThan(const Json& value, std::size_t levels) {
    if (!value.is_structured()) return false;
    if (levels == 0) return true;
    if (value.is_object()) {
        for (const auto& [key, child] : value.get_ref<const Json::object_t&>())
            if (NestsDeeperThan(child, levels - 1)) return true;
    } else {
        for (const auto& child : value.get_ref<const Json::array_t&>())
            if (NestsDeeperThan(child, levels - 1)) return true;
    }
    return false;
}

} // namespace

std::string JsonFailure(const Json::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) // "[json.exception.parse_error.101] parse error at ..."
        if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    return "malformed JSON: " + std::string(text);
}

bool NestsTooDeep(const Json& value) { return NestsDeeperThan(value, kMaxJsonDepth); }

Json ParseJson(std::string_view text, std::string_view root, std::size_t maxBytes) {
    const auto fail = [&](const std::string& reason) { return JsonFormatError(std::string(root) + ": " + reason); };
    if (text.size() > maxBytes)
        throw fail("larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")");
    if (TextNestsTooDeep(text)) throw fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // The base exception type covers syntax errors and numbers out of range alike, so callers
        // see one error type.
        throw fail(JsonFailure(error));
    }
}

Json ParseDocument(std::string_view text, std::string_view root) { return ParseJson(text, root, kMaxRecordBytes); }

} // namespace common
