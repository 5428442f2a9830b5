#pragma once

#include <string_view>

#include "game/character/life/death_cause.h"
#include "game/core/types/animals.h"

namespace brambleton {

class SaveFileData;

namespace DeathCauses {

/// The cause that a peer or a caller names: one of the level's own, else the kill type of a piece in the scene, else
/// a piece of that name with the usual rules.
DeathCause Named(std::string_view name);

/// Counts the death, and grants the achievements that it earns.
void Record(SaveFileData& save, const DeathCause& cause, Animals animal);

}  // namespace DeathCauses

}  // namespace brambleton
