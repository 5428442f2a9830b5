/*
 * Moves a match's rules between the record, asset fields and XML attributes, and keeps the numbers
 * within given bounds. ReadRules parses a node and finishes with ClampRules, so a hand-edited
 * number cannot leave its range; WriteRules uses the same attribute names, so its output can be
 * read back. PlaysLike compares two records by their effect on play, not field by field.
 */
#include "game/core/rules/match_rules.h"

#include "engine/assets/fields.h"
#include "game/core/rules/settings/rule_limits.h"
#include "game/core/xml/xml_attributes.h"

namespace brambleton {

namespace {

/// Older files hold a flag here.
DoublePartyBox ParseDoublePartyBox(std::string_view text) {
    // True becomes TwoPlayers and False becomes Off, whatever the letter case or surrounding
    // blanks. Other text is parsed as a stored enum value.
    if (EqualsIgnoringCase(Trim(text), "True")) return DoublePartyBox::TwoPlayers;
    if (EqualsIgnoringCase(Trim(text), "False")) return DoublePartyBox::Off;
    return ParseStoredEnum<DoublePartyBox>(text);
}

}  // namespace

// These names are a stored format of their own: the last four begin with a small letter here but
// with a capital in the XML. Unifying them would stop existing data from being found under its
// name.
void MatchRules::Describe(Fields& fields) {
    fields.Optional("MaxScore", MaxScore);
    fields.Optional("MaxRounds", MaxRounds);
    fields.Optional("MaxTime", MaxTime);
    fields.Optional("PlaceTime", PlaceTime);
    fields.Optional("UsePlaceTimer", UsePlaceTimer);
    fields.Optional("GameLimitType", GameLimitType);
    fields.Optional("DoublePartyBox", DoublePartyBox);
    fields.Optional("RunTimerLimit", RunTimerLimit);
    fields.Optional("CreativePiecesPerRound", CreativePiecesPerRound);
    fields.Optional("respawnMode", respawnMode);
    fields.Optional("numRespawns", numRespawns);
    fields.Optional("partyBoxMode", partyBoxMode);
    fields.Optional("competitiveRandomizer", competitiveRandomizer);
}

// A rule added here needs its counterpart in ReadRules under the same name, or it is lost on
// loading. PlaysLike lists its fields by hand too and has to be extended as well.
void MatchRules::WriteRules(pugi::xml_node node) const {
    AddAttribute(node, "MaxScore", MaxScore);
    AddAttribute(node, "MaxRounds", MaxRounds);
    AddAttribute(node, "MaxTime", MaxTime);
    AddAttribute(node, "PlaceTime", PlaceTime);
    AddAttribute(node, "UsePlaceTimer", UsePlaceTimer);
    AddAttribute(node, "GameLimitType", GameLimitType);
    AddAttribute(node, "DoublePartyBox", DoublePartyBox);
    AddAttribute(node, "RunTimerLimit", RunTimerLimit);
    AddAttribute(node, "CreativePiecesPerRound", CreativePiecesPerRound);
    AddAttribute(node, "RespawnMode", respawnMode);
    AddAttribute(node, "NumRespawns", numRespawns);
    AddAttribute(node, "PartyBoxMode", partyBoxMode);
    AddAttribute(node, "CompetitiveRandomizer", competitiveRandomizer);
}

void MatchRules::ReadRules(pugi::xml_node node, const RuleLimits& bounds) {
    // Fallback values come from a new record, not from what this one held before. If MaxScore was
    // 20 and the node has no such attribute, it becomes 5 and is then clamped.
    const MatchRules fresh;
    MaxScore = ParseAttrInt(node, "MaxScore", fresh.MaxScore);
    MaxRounds = ParseAttrInt(node, "MaxRounds", fresh.MaxRounds);
    MaxTime = ParseAttrInt(node, "MaxTime", fresh.MaxTime);
    PlaceTime = ParseAttrFloat(node, "PlaceTime", fresh.PlaceTime);
    UsePlaceTimer = ParseAttrBool(node, "UsePlaceTimer", fresh.UsePlaceTimer);
    GameLimitType = ParseAttrEnum(node, "GameLimitType", fresh.GameLimitType);
    if (pugi::xml_attribute doubled = node.attribute("DoublePartyBox"))
        DoublePartyBox = ParseDoublePartyBox(doubled.value());
    RunTimerLimit = ParseAttrInt(node, "RunTimerLimit", fresh.RunTimerLimit);
    CreativePiecesPerRound = ParseAttrInt(node, "CreativePiecesPerRound", fresh.CreativePiecesPerRound);
    respawnMode = ParseAttrEnum(node, "RespawnMode", fresh.respawnMode);
    numRespawns = ParseAttrInt(node, "NumRespawns", fresh.numRespawns);
    partyBoxMode = ParseAttrEnum(node, "PartyBoxMode", fresh.partyBoxMode);
    competitiveRandomizer = ParseAttrBool(node, "CompetitiveRandomizer", fresh.competitiveRandomizer);
    // Clamping comes last so that it also covers the fallback values, which may lie outside the
    // given bounds.
    ClampRules(bounds);
}

// Only numbers are limited; flags and enums pass through as they are. The record is changed in
// place, so call this after setting numbers from an outside source.
void MatchRules::ClampRules(const RuleLimits& bounds) {
    Limit(MaxScore, bounds.minMaxScore, bounds.maxMaxScore);
    Limit(MaxRounds, bounds.minMaxRounds, bounds.maxMaxRounds);
    Limit(MaxTime, bounds.minMaxTime, bounds.maxMaxTime);
    Limit(PlaceTime, 0, bounds.MaxPlaceTime);
    Limit(RunTimerLimit, bounds.minRunTimer, bounds.maxRunTimer);
    // The lower bound is fixed at 1, so a stored 0 still gives one piece per round.
    Limit(CreativePiecesPerRound, 1, bounds.MaxCreativePieces);
    Limit(numRespawns, bounds.minRespawns, bounds.maxRespawns);
}

bool MatchRules::PlaysLike(const MatchRules& other) const {
    // To the left of the comparison GameLimitType is the member; before the double colon the
    // language looks only for types and namespaces, so there it is the enum. Two TIME matches of
    // 60 and 90 seconds differ, but two ROUNDS matches with those MaxTime values and the rest
    // equal play alike.
    if (GameLimitType == GameLimitType::TIME && MaxTime != other.MaxTime) return false;
    if (GameLimitType == GameLimitType::ROUNDS && MaxRounds != other.MaxRounds) return false;
    // Looking only at this record's limit type above is enough, because the limit types themselves
    // must match here. MaxScore counts under each limit type. PlaceTime is compared exactly, with
    // no tolerance for rounding.
    return MaxScore == other.MaxScore && PlaceTime == other.PlaceTime && UsePlaceTimer == other.UsePlaceTimer &&
           GameLimitType == other.GameLimitType && DoublePartyBox == other.DoublePartyBox &&
           RunTimerLimit == other.RunTimerLimit && CreativePiecesPerRound == other.CreativePiecesPerRound &&
           respawnMode == other.respawnMode && numRespawns == other.numRespawns && partyBoxMode == other.partyBoxMode &&
           competitiveRandomizer == other.competitiveRandomizer;
}

}  // namespace brambleton
