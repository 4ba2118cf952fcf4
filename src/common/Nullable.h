#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

// Record lists may be null (a document can hold null for any of them, and a null read must be
// written back as null). Queries treat a null list as empty; adders create it.
namespace common {

template <class T>
std::vector<T>& EnsureList(std::optional<std::vector<T>>& list) {
    if (!list) list.emplace();
    return *list;
}

template <class T, class U>
bool ListContains(const std::optional<std::vector<T>>& list, const U& value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

template <class T>
std::size_t ListSize(const std::optional<std::vector<T>>& list) {
    return list ? list->size() : 0;
}

// Appends the value unless the list holds it; true when it was appended.
template <class T, class U>
bool AddUnique(std::optional<std::vector<T>>& list, const U& value) {
    if (ListContains(list, value)) return false;
    EnsureList(list).push_back(value);
    return true;
}

} // namespace common
