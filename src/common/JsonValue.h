#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace common {

// The object type of every JSON value in the game: members in the order they were added (records
// and documents compare and are written byte for byte), looked up by a linear search, which is the
// fastest way for the handful of members a record or scene object has. Unlike the library's own
// ordered map, the key of a stored pair is not const, so the member list moves instead of copying
// every member's whole subtree each time it grows, and lists of pairs can be assigned.
//
// The allocator the library passes is for pairs with a const key; it is rebound, not used as is.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap
    : public std::vector<std::pair<Key, T>,
                         typename std::allocator_traits<Allocator>::template rebind_alloc<std::pair<Key, T>>> {
public:
    using Container = std::vector<std::pair<Key, T>,
                                  typename std::allocator_traits<Allocator>::template rebind_alloc<std::pair<Key, T>>>;
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using key_compare = std::equal_to<>; // transparent: lookups by string_view or text need no copy

    JsonObjectMap() noexcept = default;
    explicit JsonObjectMap(const Allocator&) noexcept {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& = Allocator()) : Container(first, last) {}
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& = Allocator()) : Container(init) {}

    template <class K>
    iterator find(const K& key) {
        for (auto it = this->begin(); it != this->end(); ++it)
            if (it->first == key) return it;
        return this->end();
    }
    template <class K>
    const_iterator find(const K& key) const {
        for (auto it = this->begin(); it != this->end(); ++it)
            if (it->first == key) return it;
        return this->end();
    }
    template <class K>
    size_type count(const K& key) const {
        return find(key) == this->end() ? 0 : 1;
    }

    // Adds the member at the end unless the key is there already (then the stored one stays).
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        if (auto it = find(key); it != this->end()) return {it, false};
        Container::emplace_back(std::forward<K>(key), std::forward<V>(value));
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& member) {
        return emplace(std::move(member.first), std::move(member.second));
    }
    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, member.second); }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K>
    T& at(const K& key) {
        if (auto it = find(key); it != this->end()) return it->second;
        throw std::out_of_range("key not found");
    }
    template <class K>
    const T& at(const K& key) const {
        if (auto it = find(key); it != this->end()) return it->second;
        throw std::out_of_range("key not found");
    }

    iterator erase(iterator pos) { return Container::erase(pos); }
    iterator erase(const_iterator pos) { return Container::erase(pos); }
    iterator erase(iterator first, iterator last) { return Container::erase(first, last); }
    // clang-format off
    template <class K>
        requires(!std::is_convertible_v<const K&, const_iterator>)
    size_type erase(const K& key) {
        // clang-format on
        auto it = find(key);
        if (it == this->end()) return 0;
        Container::erase(it);
        return 1;
    }
};

using Json = nlohmann::basic_json<JsonObjectMap>;

} // namespace common
