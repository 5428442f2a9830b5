#pragma once

#include "game/core/rules/rule_types.h"

namespace pugi {
class xml_node;
}

namespace brambleton {

class Fields;
struct RuleLimits;

/// The rules of a match, apart from points, pieces and modifiers: one record for the live settings, the presets that
/// fill them and the files that keep them. A new one holds the default preset's rules.
struct MatchRules {
    int MaxScore = 5;  ///< Score units.
    int MaxRounds = 12;
    int MaxTime = 60;      ///< Seconds.
    float PlaceTime = 30;  ///< Seconds.
    bool UsePlaceTimer = true;
    brambleton::GameLimitType GameLimitType = brambleton::GameLimitType::ROUNDS;
    brambleton::DoublePartyBox DoublePartyBox = brambleton::DoublePartyBox::TwoPlayers;
    int RunTimerLimit = 0;  ///< Seconds; off below 1.
    int CreativePiecesPerRound = 1;
    RespawnMode respawnMode = RespawnMode::Off;
    int numRespawns = 0;
    PartyBoxMode partyBoxMode = PartyBoxMode::Standard;
    bool competitiveRandomizer = false;

    void Describe(Fields& fields);

    /// The attributes of a `rules` element. A missing one keeps the default; values are clamped to `bounds`.
    void ReadRules(pugi::xml_node node, const RuleLimits& bounds);
    void WriteRules(pugi::xml_node node) const;
    void ClampRules(const RuleLimits& bounds);

    /// The same match: the length that the limit type does not use may differ.
    bool PlaysLike(const MatchRules& other) const;
};

}  // namespace brambleton
