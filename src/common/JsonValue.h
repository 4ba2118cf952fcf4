#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace common {

// The object type of every JSON value in the game: members in the order they were added (records
// and documents compare and are written byte for byte), looked up by a linear search, which is the
// fastest way for the handful of members a record or scene object has. From `kIndexFrom` members
// on, an object keeps a hash index of its keys beside the list, so building or reading one of many
// thousand members stays linear instead of searching every member before each. Unlike the
// library's own ordered map, the key of a stored pair is not const, so the member list moves
// instead of copying every member's whole subtree each time it grows, and lists of pairs can be
// assigned.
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

    static constexpr size_type kIndexFrom = 32;

    JsonObjectMap() noexcept = default;
    explicit JsonObjectMap(const Allocator&) noexcept {}
    template <class It>
    JsonObjectMap(It first, It last, const Allocator& = Allocator()) : Container(first, last) {}
    JsonObjectMap(std::initializer_list<value_type> init, const Allocator& = Allocator()) : Container(init) {}
    // A copy builds its own index when it needs one; a move keeps the positions, so the index too.
    JsonObjectMap(const JsonObjectMap& other) : Container(other) {}
    JsonObjectMap(JsonObjectMap&&) noexcept = default;
    JsonObjectMap& operator=(const JsonObjectMap& other) {
        Container::operator=(other);
        index_.clear();
        return *this;
    }
    JsonObjectMap& operator=(JsonObjectMap&&) noexcept = default;

    template <class K>
    iterator find(const K& key) {
        return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
    }
    template <class K>
    const_iterator find(const K& key) const {
        return this->begin() + static_cast<std::ptrdiff_t>(Position(key));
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

    // An erase moves the members after it, so the index is built again when next needed.
    iterator erase(iterator pos) {
        index_.clear();
        return Container::erase(pos);
    }
    iterator erase(const_iterator pos) {
        index_.clear();
        return Container::erase(pos);
    }
    iterator erase(iterator first, iterator last) {
        index_.clear();
        return Container::erase(first, last);
    }
    // clang-format off
    template <class K>
        requires(!std::is_convertible_v<const K&, const_iterator>)
    size_type erase(const K& key) {
        // clang-format on
        auto it = find(key);
        if (it == this->end()) return 0;
        erase(it);
        return 1;
    }

private:
    // The position of key, or size() when it is absent. The index holds the first `indexed_`
    // members by the hash of their key; members added since are taken in before it is asked, and
    // a list shorter than it covers (changed through the vector itself) is indexed anew.
    template <class K>
    size_type Position(const K& key) const {
        const std::string_view wanted(key);
        const size_type n = this->size();
        if (n < kIndexFrom) {
            for (size_type i = 0; i < n; ++i)
                if (std::string_view(this->data()[i].first) == wanted) return i;
            return n;
        }
        if (indexed_ > n || index_.empty()) {
            index_.clear();
            indexed_ = 0;
        }
        for (; indexed_ < n; ++indexed_)
            index_.emplace(std::hash<std::string_view>{}(std::string_view(this->data()[indexed_].first)), indexed_);
        for (auto [it, end] = index_.equal_range(std::hash<std::string_view>{}(wanted)); it != end; ++it)
            if (std::string_view(this->data()[it->second].first) == wanted) return it->second;
        return n;
    }

    mutable std::unordered_multimap<std::size_t, size_type> index_;
    mutable size_type indexed_ = 0;
};

using Json = nlohmann::basic_json<JsonObjectMap>;

} // namespace common
