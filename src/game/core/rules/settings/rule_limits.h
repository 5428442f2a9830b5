#pragma once

#include <algorithm>

#include "game/core/state/game_mode.h"

namespace brambleton {

class Fields;

/// The part of `GameSettings` that frames the rules. The bounds are multiples of the tablet's steps.
struct RuleLimits {
    void Describe(Fields& fields);

    // The bounds of the rules
    int minMaxScore = 0;  ///< Score units.
    int maxMaxScore = 0;
    int minMaxTime = 0;  ///< Seconds.
    int maxMaxTime = 0;
    int minMaxRounds = 0;
    int maxMaxRounds = 0;
    int MaxPlaceTime = 0;
    int MaxCreativePieces = 0;
    int minRunTimer = 0;
    int maxRunTimer = 0;
    int minRespawns = 0;
    int maxRespawns = 0;
    int minPointValue = 0;
    int maxPointValue = 0;
    int pointValueIncrement = 0;

    // What no preset changes
    GameMode DefaultGameMode{};  ///< Taken when a session is hosted.
    int MaxPlayers = 0;
    int PartyBoxesPerRound = 0;
    float PlacementWarnTime = 0;  ///< Seconds of placement time left.
    int numLastRounds = 0;
    int ComebackStreak = 0;
};

/// Brings a rule inside its bounds. What is not a number becomes the lowest value.
template <class Number>
void Limit(Number& value, int lowest, int highest) {
    value = value >= lowest ? std::min<Number>(value, highest) : lowest;
}

}  // namespace brambleton
