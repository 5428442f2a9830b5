/*
 * Keeps each value as an integer tagged with its type. Reads look only at the number, whereas
 * `Store` compares both and marks the model dirty only on a difference.
 */
#include "game/core/util/data_model.h"

namespace brambleton {

std::optional<int> DataModel::TryGetInt(std::string_view name) const {
    auto found = dict.find(name);
    if (found == dict.end()) return std::nullopt;
    return found->second.number;
}

std::optional<bool> DataModel::TryGetBool(std::string_view name) const {
    if (auto number = TryGetInt(name)) return *number != 0;
    return std::nullopt;
}

int DataModel::IncrementIntClamped(std::string_view name, int amount, int min, int max) {
    // The sum is taken in 64 bits, so a large amount clamps instead of overflowing.
    const int64_t sum = int64_t{GetInt(name, 0)} + amount;
    const int value = sum < min ? min : static_cast<int>(std::min<int64_t>(sum, max));
    Set(name, value);
    return value;
}

void DataModel::Store(std::string_view name, Value value) {
    auto [entry, added] = dict.try_emplace(std::string(name), value);
    // A new name counts as a change even when its value is 0.
    if (!added && entry->second == value) return;
    entry->second = value;
    dirty = true;
}

}  // namespace brambleton
