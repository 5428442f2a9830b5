/*
 * Turns the rows of stat_table.inc into the lists that tell where each statistic lies in the
 * profile file. Two compile-time checks hold the rows to the order of the ids and keep each group
 * in one run. The first look-up copies the rows into one static table and cuts it into groups,
 * with the unlocks kept apart. The spans handed out point into that table, which is not changed
 * after it is built.
 */
#include "game/saves/profile/stat_layout.h"

#include <stdexcept>
#include <vector>

#include "game/core/levels/level_table.h"
#include "game/core/types/animals.h"

namespace brambleton {

namespace {

constexpr StatIndex PerLevel{"level", &BuiltInLevelCount};
constexpr StatIndex PerAnimal{"character", [] { return AnimalSlotCount; }};

constexpr const char* UnlockSection = "unlocks";

struct Row {
    const char* group;
    StatLayout layout;
};

// A plain `STAT` row leaves the entry element null and the index empty; only `STAT_ARRAY` rows
// fill them in.
constexpr Row Rows[] = {
#define STAT(group, name, element, kind) {#group, {StatId::name, #name, #element, StatType::kind}},
#define STAT_ARRAY(group, name, element, kind, entry, index) \
    {#group, {StatId::name, #name, #element, StatType::kind, #entry, index}},
#include "game/saves/profile/stat_table.inc"
#undef STAT
#undef STAT_ARRAY
};

// Makes a statistic's id its position, so `StatLayouts()` can be indexed by `StatId`.
constexpr bool RowsFollowTheIds() {
    for (int row = 0; row < StatIdCount; ++row) {
        if (ToInt(Rows[row].layout.id) != row) return false;
    }
    return std::size(Rows) == StatIdCount;
}
static_assert(RowsFollowTheIds());

/// The file keeps a group's statistics in one element, so its rows must stand together.
constexpr bool GroupsAreUnbroken() {
    for (size_t row = 1; row < std::size(Rows); ++row) {
        // With groups a, a, b, a, row 3 differs from row 2 but matches row 0, so the check fails.
        if (std::string_view(Rows[row].group) == Rows[row - 1].group) continue;
        for (size_t earlier = 0; earlier < row; ++earlier) {
            if (std::string_view(Rows[earlier].group) == Rows[row].group) return false;
        }
    }
    return true;
}
static_assert(GroupsAreUnbroken());

struct Table {
    Table() {
        // All layouts go in before a span is taken, because a growing vector would move them and
        // leave earlier spans dangling.
        for (const Row& row : Rows) layouts.push_back(row.layout);
        // A group is the run of rows that share its element.
        for (size_t first = 0; first < std::size(Rows);) {
            size_t end = first + 1;
            while (end < std::size(Rows) && std::string_view(Rows[end].group) == Rows[first].group) ++end;
            // For groups a, a, b, the first pass has `first` 0 and `end` 2 and takes two layouts;
            // the next starts at 2 and takes one.
            const StatGroup group{Rows[first].group, std::span(layouts).subspan(first, end - first)};
            if (std::string_view(group.element) == UnlockSection) {
                unlocks = group;
            } else {
                groups.push_back(group);
            }
            first = end;
        }
    }

    std::vector<StatLayout> layouts;
    std::vector<StatGroup> groups;
    StatGroup unlocks{UnlockSection, {}};
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

std::span<const StatLayout> StatLayouts() {
    return TheTable().layouts;
}

std::span<const StatGroup> StatGroups() {
    return TheTable().groups;
}

StatGroup UnlockGroup() {
    return TheTable().unlocks;
}

}  // namespace brambleton
