/*
 * Turns rule values into translated text and lists the rules that differ from the default ruleset.
 * GetRulesListString picks the sections that matter for the current mode, and the two helpers
 * compare live values with the defaults and add a line for a difference. The value formatters take
 * their input as parameters instead of reading the live rules, so they can also describe values
 * that are not applied. HaveNonDefaultRules gives a yes or no answer through the preset's own
 * comparison.
 */
#include "engine/assets/counted_text.h"
#include "engine/assets/localization.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/rule_list_builder.h"
#include "game/core/rules/rule_scene.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

namespace {

using Localization::Translate;

constexpr int SecondsPerMinute = 60;

// The type of seconds is left open because placement time is a float and the run timer an int;
// each is formatted as its own type.
std::string SecondsOrOff(bool on, auto seconds) {
    return on ? fmt::format("{} {}", seconds, Translate("RuleBook/secondsAbbreviation")) : Translate("RuleBook/Off");
}

void ListMatchRules(const GameSettings& live, const GameRulePreset& usual, RuleListBuilder& list) {
    if (live.MaxScore() != usual.MaxScore) {
        list.Add("RuleBook/Points to Win", live.GetPointLimitValueString(live.MaxScore()));
    }
    GameLimitType limit = live.GameLimitType();
    // The round count is compared only while rounds are the limit, because under another limit the
    // text does not show it.
    if (limit != usual.GameLimitType || (limit == GameLimitType::ROUNDS && live.MaxRounds() != usual.MaxRounds)) {
        list.Add("RuleBook/Length Limit", live.GetLengthLimitValueString(limit, live.MaxRounds(), live.MaxTime()));
    }
    if (live.UsePlaceTimer != usual.UsePlaceTimer || live.PlaceTime != usual.PlaceTime) {
        list.Add("RuleBook/Placement Timer", live.GetPlacementTimerValueString(live.UsePlaceTimer, live.PlaceTime));
    }
    if (live.RunTimerLimit != usual.RunTimerLimit) {
        list.Add("RuleBook/RunTimerLimit", live.GetRunTimerValueString(live.RunTimerLimit));
    }
    if (live.respawnMode != usual.respawnMode) {
        list.Add("RuleBook/Presets/Respawn", live.GetRespawnModeValueString(live.respawnMode, live.numRespawns));
    }
}

void ListPartyBoxRules(const GameSettings& live, const GameRulePreset& usual, RuleListBuilder& list) {
    if (live.partyBoxMode != usual.partyBoxMode) {
        list.Add("RuleBook/Presets/PartyBoxMode", live.GetPartyBoxModeValueString(live.partyBoxMode));
    }
    if (live.DoublePartyBox != usual.DoublePartyBox) {
        list.Add("RuleBook/DoublePartyBoxText", live.GetDoublePartyBoxValueString(live.DoublePartyBox));
    }
}

}  // namespace

std::string GameSettings::GetPointLimitValueString(int maxScore) {
    // Integer division drops any part of a point that is left over.
    return std::to_string(maxScore / ScoreUnitsPerPoint);
}

std::string GameSettings::GetLengthLimitValueString(brambleton::GameLimitType type, int maxRounds, int maxTime) {
    // Whole minutes only: 330 seconds gives 5, and anything below 60 gives 0.
    int minutes = maxTime / SecondsPerMinute;
    switch (type) {
        case GameLimitType::NONE: return Translate("RuleBook/NoLimit");
        case GameLimitType::TIME:
            return Localization::TranslateCount("RuleBook/MinuteSingular", "RuleBook/MinutePlural", minutes);
        case GameLimitType::ROUNDS:
            return Localization::TranslateCount("RuleBook/RoundSingular", "RuleBook/RoundPlural", maxRounds);
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string GameSettings::GetPlacementTimerValueString(bool usePlaceTimer, float placeTime) {
    return SecondsOrOff(usePlaceTimer, placeTime);
}

std::string GameSettings::GetRunTimerValueString(int runTimerLimit) {
    // Zero or less means the timer is off; there is no separate switch as there is for placement.
    return SecondsOrOff(runTimerLimit > 0, runTimerLimit);
}

std::string GameSettings::GetDoublePartyBoxValueString(brambleton::DoublePartyBox value) {
    // The enum's number picks the key, so the keys must stay in the order of the enumerators. The
    // same holds for the respawn and party box texts below.
    return TranslateChoice(ToInt(value), {"RuleBook/Off", "RuleBook/TwoPlayers", "RuleBook/Always"});
}

std::string GameSettings::GetRespawnModeValueString(RespawnMode mode, int numRespawns) {
    std::string name =
        TranslateChoice(ToInt(mode), {"RuleBook/Off", "RuleBook/Presets/LivesPerRound",
                                      "RuleBook/Presets/RespawnsPerRound", "RuleBook/Presets/RespawnsPermatch"});
    // The count goes before the name, as in "3" followed by the translated mode; Off has no count
    // to show.
    return mode == RespawnMode::Off ? name : fmt::format("{} {}", numRespawns, name);
}

std::string GameSettings::GetPartyBoxModeValueString(PartyBoxMode value) {
    return TranslateChoice(ToInt(value),
                           {"RuleBook/Presets/Standard", "RuleBook/Presets/Disabled", "RuleBook/Presets/AutoPick"});
}

std::string GameSettings::GetRulesListString() const {
    const IRuleScene* session = IRuleScene::Session();
    // Outside a match both flags are true, so party and creative differences are listed together.
    // In a match only the current mode's rules count, and a mode that is neither gives a list with
    // no entries.
    bool inMatch = session && session->InMatch();
    bool party = !inMatch || gameMode == GameMode::PARTY;
    bool creative = !inMatch || gameMode == GameMode::CREATIVE;
    const GameRulePreset& usual = DefaultRuleset();

    RuleListBuilder list;
    if (party || creative) ListMatchRules(*this, usual, list);
    if (party) ListPartyBoxRules(*this, usual, list);
    if (creative && CreativePiecesPerRound != usual.CreativePiecesPerRound) {
        list.Add("RuleBook/PiecePerRound", std::to_string(CreativePiecesPerRound));
    }
    // Added by name alone, with no value beside it.
    if (party && competitiveRandomizer != usual.competitiveRandomizer)
        list.Add("Modifiers/CompetitiveRandomizerModifiers");
    return list.Text();
}

bool GameSettings::HaveNonDefaultRules() const {
    const IRuleScene* session = IRuleScene::Session();
    bool inTreehouse = session && session->InTreehouse();
    // In the treehouse the current mode does not matter. Elsewhere, a mode other than creative or
    // party returns false without comparing anything.
    bool rulesMatter = inTreehouse || gameMode == GameMode::CREATIVE || gameMode == GameMode::PARTY;
    return rulesMatter && !DefaultRuleset().IsCurrentlyApplied(true, false, false, false);
}

}  // namespace brambleton
