#pragma once

#include "engine/system/text/enum_names.h"

namespace brambleton {

/// A piece's natural weight in the party box.
enum class Rarity { NeverPick = 0, Rare = 200, Normal = 1000, Common = 2000 };

template <>
inline constexpr std::pair<int, int> EnumRange<Rarity>{0, 2000};

}  // namespace brambleton
