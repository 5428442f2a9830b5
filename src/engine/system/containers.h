#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brambleton {

using Bytes = std::vector<uint8_t>;

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// -1 if absent.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

template <class List>
int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
bool IsValidIndex(const List& list, int index) {
    return index >= 0 && index < Count(list);
}

/// A small set that is walked in the order of insertion. Look-ups are linear.
template <class T>
class OrderedSet {
public:
    /// False if it was there already.
    bool insert(const T& value) {
        if (contains(value)) return false;
        items.push_back(value);
        return true;
    }
    bool erase(const T& value) { return std::erase(items, value) > 0; }
    template <class Predicate>
    void erase_if(Predicate predicate) {
        std::erase_if(items, predicate);
    }
    void clear() { items.clear(); }

    bool contains(const T& value) const { return Contains(items, value); }
    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    const T& operator[](size_t position) const { return items[position]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<T> items;
};

/// A small map that is walked in the order of insertion. Look-ups are linear; inserting moves the values.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    Value& operator[](const Key& key) {
        if (Value* value = find(key)) return *value;
        return entries.emplace_back(key, Value()).second;
    }
    bool erase(const Key& key) {
        return std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }
    template <class Predicate>
    void erase_if(Predicate predicate) {
        std::erase_if(entries, predicate);
    }
    void clear() { entries.clear(); }

    /// Null if absent.
    const Value* find(const Key& key) const {
        for (const Entry& entry : entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A look-up table that takes a `string_view` without copying it. Its order means nothing: never walk it for logic.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace brambleton
