/*
 * Holds the value types that a profile's statistics are made of: single values and arrays, each
 * with a `dirty` flag. Changes made through `Set`, `Increment` or `OrValue` raise the flag and
 * `Reset` lowers it, while code that writes the public values directly leaves it as it was.
 */
#pragma once

#include <vector>

/// The six kinds of statistic. An index outside an array throws; `SaveFileData` has forms that ignore it.
namespace brambleton {

enum class StatType { Unknown, Count, CountArray, Float, FloatArray, Bool, BoolArray };

struct StatBase {
    using StatType = brambleton::StatType;

    bool dirty = false;  ///< Changed since the last reset.
};

struct StatCount : StatBase {
    static constexpr StatType type = StatType::Count;

    void Set(int newCount) {
        count = newCount;
        dirty = true;
    }
    void Increment(int amount) { Set(count + amount); }
    void Reset() { *this = {}; }

    int count = 0;
};

template <class Value, StatType Type>
struct StatValue : StatBase {
    static constexpr StatType type = Type;

    void Set(Value newValue) {
        value = newValue;
        dirty = true;
    }
    void Increment(Value amount) { Set(value + amount); }
    void Reset() { *this = {}; }

    Value value{};
};

template <class Value, StatType Type>
struct StatArray : StatBase {
    static constexpr StatType type = Type;

    // Round brackets matter here: they make `length` zeroed entries, where braces could make a
    // single entry holding that number.
    explicit StatArray(int length) : values(length) {}

    void Set(int index, Value value) {
        values.at(index) = value;
        dirty = true;
    }
    // `at` throws before anything is written, so a bad index leaves both values and flag
    // unchanged.
    void Increment(int index, Value amount) { Set(index, values.at(index) + amount); }
    // Adds bits without clearing others: 5 with 2 gives 7. As a template member it is compiled
    // only where used, so the float array can share this class.
    void OrValue(int index, Value bits) { Set(index, values.at(index) | bits); }
    // Keeps the length and zeroes the entries.
    void Reset() { *this = StatArray(static_cast<int>(values.size())); }

    std::vector<Value> values;
};

using StatFloat = StatValue<float, StatType::Float>;
using StatBool = StatValue<bool, StatType::Bool>;
using StatCountArray = StatArray<int, StatType::CountArray>;
using StatFloatArray = StatArray<float, StatType::FloatArray>;
using StatBoolArray = StatArray<bool, StatType::BoolArray>;

}  // namespace brambleton
