#pragma once

#include "common/Json.h"

#include <optional>
#include <string>
#include <vector>

// One saved story variable; name, value and type are all texts. The type is normally the
// variable class's full name ("Quillon.IntegerVariable"); room choices store the short
// "StringVariable" and both forms are read back.
class SerializedVariable {
public:
    using IsJsonRecord = void;
    // A record's variable list; null when the document held null.
    using List = std::optional<std::vector<SerializedVariable>>;

    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<std::string> type;

    SerializedVariable() = default;
    SerializedVariable(std::optional<std::string> n, std::optional<std::string> v, std::optional<std::string> t)
        : name(std::move(n)), value(std::move(v)), type(std::move(t)) {}

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("name", self.name);
        visit("value", self.value);
        visit("type", self.type);
    }

    // The first entry named n (exact match) in the list, or a new entry {n, v, t} appended to it.
    // The list is the caller's (the running story's is Story::RunningVariables, null with no running
    // story); with none, nothing is created and null is returned. The pointer is valid until the list
    // changes.
    static SerializedVariable* GetOrCreate(const std::optional<std::string>& n, const std::optional<std::string>& v,
                                           const std::optional<std::string>& t, List* list);

    // GetOrCreate, then the value set to v; an existing entry keeps its type.
    static void SetValue(const std::optional<std::string>& n, const std::optional<std::string>& v,
                         const std::optional<std::string>& t, List* list);

    // "Variable name:" + name + ":" + value + " TypeOf " + type.
    std::string ToString() const;

    friend bool operator==(const SerializedVariable&, const SerializedVariable&) = default;
};
