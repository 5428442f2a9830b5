#pragma once

#include <string_view>

#include "game/character/animals.h"

namespace brambleton {

class SaveFileData;

/// What follows from the cause of a death, which is a plain text: a piece's hazard type, or one such as "Falling".
namespace DeathCauses {

/// Falling and drowning, which leave no body to fling about or to raise.
bool IsPit(std::string_view cause);

/// The suffix of the animal's sound; empty for none.
std::string_view Sound(std::string_view cause);

/// Whether a touch of this hazard holds the body still for a moment.
bool FreezesOnImpact(std::string_view cause);

/// Counts the death, and grants the achievements that it earns.
void Record(SaveFileData& save, std::string_view cause, Animals animal);

}  // namespace DeathCauses

}  // namespace brambleton
