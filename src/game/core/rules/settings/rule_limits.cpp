/*
 * Ties the rule bounds and the fixed match values to their data names.
 */
#include "game/core/rules/settings/rule_limits.h"

#include "engine/assets/fields.h"

namespace brambleton {

void RuleLimits::Describe(Fields& fields) {
    // The first "min" or "max" is the bound and the rest names the rule: minMaxScore is the lowest
    // MaxScore allowed. With bounds of 10 and 50, Limit turns 3 into 10 and 70 into 50.
    fields.Optional("minMaxScore", minMaxScore);
    fields.Optional("maxMaxScore", maxMaxScore);
    fields.Optional("minMaxTime", minMaxTime);
    fields.Optional("maxMaxTime", maxMaxTime);
    fields.Optional("minMaxRounds", minMaxRounds);
    fields.Optional("maxMaxRounds", maxMaxRounds);
    // Placement time and creative pieces have only an upper bound here.
    fields.Optional("MaxPlaceTime", MaxPlaceTime);
    fields.Optional("MaxCreativePieces", MaxCreativePieces);
    fields.Optional("minRunTimer", minRunTimer);
    fields.Optional("maxRunTimer", maxRunTimer);
    fields.Optional("minRespawns", minRespawns);
    fields.Optional("maxRespawns", maxRespawns);
    fields.Optional("minPointValue", minPointValue);
    fields.Optional("maxPointValue", maxPointValue);
    fields.Optional("pointValueIncrement", pointValueIncrement);

    // From here on the values are not bounds.
    fields.Optional("DefaultGameMode", DefaultGameMode);
    fields.Optional("MaxPlayers", MaxPlayers);
    fields.Optional("PartyBoxesPerRound", PartyBoxesPerRound);
    fields.Optional("PlacementWarnTime", PlacementWarnTime);
    fields.Optional("numLastRounds", numLastRounds);
    fields.Optional("ComebackStreak", ComebackStreak);
}

}  // namespace brambleton
