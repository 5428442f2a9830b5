/*
 * Moves rules, points, block frequencies and modifiers from presets into the live settings, and
 * keeps track of which preset is selected. The loading paths meet in ReadChosen, whose flags pick
 * the parts to copy. Selection is the index rulesetInd into rulePresetList, so code that reorders
 * or shrinks the list has to set the index again.
 */
#include "engine/system/log.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

MatchRules GameSettings::Rules() const {
    return {.MaxScore = maxScore,
            .MaxRounds = maxRounds,
            .MaxTime = maxTime,
            .PlaceTime = PlaceTime,
            .UsePlaceTimer = UsePlaceTimer,
            .GameLimitType = gameLimitType,
            .DoublePartyBox = DoublePartyBox,
            .RunTimerLimit = RunTimerLimit,
            .CreativePiecesPerRound = CreativePiecesPerRound,
            .respawnMode = respawnMode,
            .numRespawns = numRespawns,
            .partyBoxMode = partyBoxMode,
            .competitiveRandomizer = competitiveRandomizer};
}

// Counterpart of Rules(): a new rule needs a line in both, or it is lost when rules are copied.
// Score, rounds, time and limit type go through their setters; the rest are assigned directly.
void GameSettings::SetRules(const MatchRules& rules) {
    SetMaxScore(rules.MaxScore);
    SetMaxRounds(rules.MaxRounds);
    SetMaxTime(rules.MaxTime);
    PlaceTime = rules.PlaceTime;
    UsePlaceTimer = rules.UsePlaceTimer;
    SetGameLimitType(rules.GameLimitType);
    DoublePartyBox = rules.DoublePartyBox;
    RunTimerLimit = rules.RunTimerLimit;
    CreativePiecesPerRound = rules.CreativePiecesPerRound;
    respawnMode = rules.respawnMode;
    numRespawns = rules.numRespawns;
    partyBoxMode = rules.partyBoxMode;
    competitiveRandomizer = rules.competitiveRandomizer;
}

void GameSettings::ReadGameRules(const GameRulePreset& preset) {
    SetRules(preset);
    WasUsingCustomRules = false;
}

void GameSettings::ReadPointSettings(const GameRulePreset& preset) {
    points = preset.Points();
}

void GameSettings::ReadBlockSettings(const GameRulePreset& preset) {
    // The filter has to exist first, because frequencies are written only to entries it already
    // holds. Pieces the preset does not list keep their current frequency.
    EnsureItemFilterBuilt();
    for (const BlockData& block : preset.Blocks()) {
        if (BlockData* entry = itemFilter.find(block.BlockPlaceable)) entry->Frequency = block.Frequency;
    }
}

void GameSettings::ReadModifiers(const GameRulePreset& preset) {
    preset.mods.WriteToModSettings(true);
}

void GameSettings::ReadChosen(const GameRulePreset& preset, bool rules, bool pointTable, bool blocks, bool modifiers) {
    if (rules) ReadGameRules(preset);
    if (pointTable) ReadPointSettings(preset);
    if (blocks) ReadBlockSettings(preset);
    if (modifiers) ReadModifiers(preset);
}

void GameSettings::ReadAllSettings(const GameRulePreset& preset) {
    ReadChosen(preset, true, true, true, true);
}

void GameSettings::SetAllDefaults() {
    ReadAllSettings(DefaultRuleset());
}

void GameSettings::PartialLoadPreset(int index, bool loadRules, bool loadPoints, bool loadBlocks, bool loadModifiers) {
    ReadChosen(*rulePresetList.at(index), loadRules, loadPoints, loadBlocks, loadModifiers);
}

void GameSettings::ApplyTemporaryRuleset(const GameRulePreset& ruleset, bool loadRules, bool loadPoints,
                                         bool loadBlocks, bool loadModifiers) {
    // Refused before anything is written, so the live settings and the selection stay as they
    // were.
    if (ruleset.IsPremade) {
        Log::Error("Tried to apply a premade ruleset as temporary");
        return;
    }
    ReadChosen(ruleset, loadRules, loadPoints, loadBlocks, loadModifiers);
    // Marks the selection as custom even if only some of the parts were loaded.
    rulesetInd = CustomRules;
}

int GameSettings::GetRulesetIndex(const GameRulePreset* preset) const {
    // Compares addresses, not contents, so an equal copy of a listed preset gives -1.
    auto found = std::ranges::find(rulePresetList, preset, &PresetPtr::get);
    return found == rulePresetList.end() ? -1 : static_cast<int>(found - rulePresetList.begin());
}

GameSettings::PresetPtr GameSettings::GetRulesetByIndex(int index) const {
    return IsValidIndex(rulePresetList, index) ? rulePresetList[index] : nullptr;
}

GameSettings::PresetPtr GameSettings::GetCurrentRuleset() const {
    PresetPtr current = GetRulesetByIndex(rulesetInd);
    // Having no preset is normal under CustomRules; with another index it is logged.
    if (!current && rulesetInd != CustomRules)
        Log::Error("GetCurrentRuleset could not grab the ruleset with id {}", rulesetInd);
    return current;
}

int GameSettings::PrevIndex() const {
    int count = Count(rulePresetList);
    // Adding count before the modulo wraps backwards: with 4 presets, index 0 gives 3 % 4 = 3 and
    // index 2 gives 5 % 4 = 1. The list must not be empty, since count is the divisor.
    return std::max(0, rulesetInd + count - 1) % count;
}

GameSettings::PresetPtr GameSettings::ToPreset(int index) {
    // A bad index throws here, before the selection or the rules change.
    PresetPtr preset = rulePresetList.at(index);
    rulesetInd = index;
    ReadAllSettings(*preset);
    return preset;
}

void GameSettings::AddRulePreset(PresetPtr ruleset, bool applyNow) {
    rulePresetList.push_back(std::move(ruleset));
    if (applyNow) ToLastPreset();
}

void GameSettings::RemoveRulePreset(const GameRulePreset& ruleset) {
    if (ruleset.IsPremade) {
        Log::Error("Tried to remove premade rule preset.");
        return;
    }
    // Taken before the erase, because removal shifts later indices: if 3 is selected and 1 is
    // removed, the same preset is found again at 2. If the selected preset is the one removed, the
    // index becomes -1.
    PresetPtr selected = GetCurrentRuleset();
    std::erase_if(rulePresetList, [&](const PresetPtr& listed) { return listed.get() == &ruleset; });
    rulesetInd = GetRulesetIndex(selected.get());
}

void GameSettings::ResetToPremadeRulesets() {
    // Replaces the whole list, which drops added presets, so a selection has to be made anew.
    rulePresetList = RulePresets;
    ToDefaultPreset();
}

}  // namespace brambleton
