#pragma once

#include <span>
#include <string_view>

#include "game/saves/profile/stat_id.h"

/// Where each statistic of a profile lies in its file, as stat_table.inc gives it.
namespace brambleton {

/// What the entries of an array stand for.
struct StatIndex {
    const char* attribute = nullptr;
    int (*length)() = nullptr;
};

struct StatLayout {
    StatId id = StatId::None;
    std::string_view name;
    const char* element = nullptr;
    StatType type = StatType::Count;
    const char* entryElement = nullptr;  ///< These two are for arrays.
    StatIndex index;
};

struct StatGroup {
    const char* element;
    std::span<const StatLayout> stats;
};

/// Every statistic, by `StatId`.
std::span<const StatLayout> StatLayouts();

/// The groups under `stats`.
std::span<const StatGroup> StatGroups();

/// A section of its own.
StatGroup UnlockGroup();

}  // namespace brambleton
