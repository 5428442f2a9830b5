#pragma once

#include <span>
#include <string_view>

#include "game/saves/profile/stats.h"

/// Every statistic that a profile has, and its place in the file. A new one needs only a row here.
namespace brambleton {

/// What the entries of an array stand for.
struct StatIndex {
    const char* attribute = nullptr;
    int length = 0;
};

struct StatLayout {
    std::string_view name;
    const char* element;
    StatType type = StatType::Count;
    const char* entryElement = nullptr;  ///< These two are for arrays.
    StatIndex index;
};

struct StatGroup {
    const char* element;
    std::span<const StatLayout> stats;
};

/// The groups under `stats`.
std::span<const StatGroup> StatGroups();

/// A section of its own.
StatGroup UnlockGroup();

}  // namespace brambleton
