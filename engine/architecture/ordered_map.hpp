#pragma once
// A hash map that enumerates its entries in first-insertion order (what a save file written from it
// relies on). Assigning to an existing key keeps its place; erasing and inserting again moves it to the
// end. Iterators and references stay valid until their entry is erased. Container-style lower-case
// names, so that range-for and standard algorithms work with it.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using size_type = std::size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            (*this)[entry.first] = entry.second;
        }
    }
    // The index points into the entry list, so a copy must build its own.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    // Through a copy: the entries' keys are const, so the list cannot be assigned element-wise.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);
        return *this;
    }
    // Moving a std::list moves its nodes, so the index stays valid.
    OrderedMap(OrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.clear();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            index_ = std::move(other.index_);
            other.clear();
        }
        return *this;
    }

    iterator find(const Key& key) {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : found->second;
    }
    const_iterator find(const Key& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : const_iterator(found->second);
    }
    bool contains(const Key& key) const { return index_.contains(key); }

    // Appends a value-initialised entry when the key is new.
    Value& operator[](const Key& key) {
        auto found = index_.find(key);
        if (found != index_.end()) return found->second->second;
        entries_.emplace_back(key, Value{});
        index_.emplace(key, std::prev(entries_.end()));
        return entries_.back().second;
    }

    // Returns the number of entries removed (0 or 1).
    size_type erase(const Key& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        entries_.erase(found->second);
        index_.erase(found);
        return 1;
    }
    iterator erase(const_iterator position) {
        index_.erase(position->first);
        return entries_.erase(position);
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when they hold the same entries in the same order: the order is part of the value.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            index_.emplace(it->first, it);
        }
    }

    std::list<value_type> entries_;
    std::unordered_map<Key, iterator, Hash, KeyEqual> index_;
};

}  // namespace engine
