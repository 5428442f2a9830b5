#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/system/containers.h"

namespace brambleton {

/// Named values that a dialog edits, and whether any of them has changed.
class DataModel {
public:
    /// The same number under another type counts as a change.
    template <class T>
    requires std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_enum_v<T>
    void Set(std::string_view name, T value) { Store(name, {typeid(T), static_cast<int>(value)}); }

    /// An enumeration reads as its number.
    std::optional<int> TryGetInt(std::string_view name) const;
    std::optional<bool> TryGetBool(std::string_view name) const;
    int GetInt(std::string_view name, int defaultValue) const { return TryGetInt(name).value_or(defaultValue); }
    bool GetBool(std::string_view name, bool defaultValue) const { return TryGetBool(name).value_or(defaultValue); }

    /// An absent value starts from 0. Returns the new one.
    int IncrementIntClamped(std::string_view name, int amount, int min, int max);

    /// Set by every change; only the owner clears it.
    bool dirty = false;

private:
    struct Value {
        std::type_index type;
        int number;

        bool operator==(const Value&) const = default;
    };

    void Store(std::string_view name, Value value);

    StringMap<Value> dict;
};

}  // namespace brambleton
