#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/system/text/enum_names.h"
#include "game/saves/profile/stats.h"

namespace brambleton {

/// A statistic of the profile: one for each row of stat_table.inc, under the row's name. Content names one by that
/// name, and an unknown one fails the load. `None` stands for no statistic at all.
enum class StatId : uint8_t {
#define STAT(group, name, ...) name,
#define STAT_ARRAY STAT
#include "game/saves/profile/stat_table.inc"
#undef STAT
#undef STAT_ARRAY
    None,
};

inline constexpr int StatIdCount = ToInt(StatId::None);

/// A statistic together with its kind, so that code which names a statistic gets the right kind of value or does not
/// compile.
template <class Kind>
struct StatKey {
    StatId id;
};

/// The value of each kind, in the order of `StatType` after `Unknown`.
using StatKinds = std::tuple<StatCount, StatCountArray, StatFloat, StatFloatArray, StatBool, StatBoolArray>;

template <StatType Type>
using StatKindOf = std::tuple_element_t<ToInt(Type) - 1, StatKinds>;

static_assert([]<size_t... Kind>(std::index_sequence<Kind...>) {
    return ((ToInt(std::tuple_element_t<Kind, StatKinds>::type) == static_cast<int>(Kind) + 1) && ...);
}(std::make_index_sequence<std::tuple_size_v<StatKinds>>()));

/// The typed key of each statistic: `Stats::Jumps` and the rest.
namespace Stats {
#define STAT(group, name, element, kind, ...) inline constexpr StatKey<StatKindOf<StatType::kind>> name{StatId::name};
#define STAT_ARRAY STAT
#include "game/saves/profile/stat_table.inc"
#undef STAT
#undef STAT_ARRAY
}  // namespace Stats

}  // namespace brambleton
