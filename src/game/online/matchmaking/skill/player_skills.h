#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/online/matchmaking/skill/trueskill.h"

namespace brambleton {

/// The player-skills text of a lobby record: the count of rated slots, then each one's mean and standard deviation,
/// all joined by commas, with points for decimals whatever the device's locale. "0" when nobody is rated.
namespace PlayerSkills {

constexpr int SlotCount = 4;
using Slots = std::array<std::optional<Rating>, SlotCount>;

std::string Write(const Slots& slots);

/// How even a game of the local player against the players of another lobby's text would be, from 0 to 1, or -1
/// when the text cannot be read: empty, a count that is not a whole number or above four, too few numbers, or one
/// that is not a finite decimal. Throws `std::invalid_argument` for a text that rates nobody, as then there is no
/// game to judge.
double MatchQuality(std::string_view text, const Rating& local);

}  // namespace PlayerSkills

}  // namespace brambleton
