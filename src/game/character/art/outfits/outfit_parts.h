#pragma once

#include <string_view>

#include "game/core/types/animals.h"

namespace brambleton {

/// The bit that stands for an animal's outfit, such as the horse's "TopHat", in saves and in unlock messages. 0 if the
/// animal has no outfit of that name.
int OutfitPartFlag(Animals animal, std::string_view part);

}  // namespace brambleton
