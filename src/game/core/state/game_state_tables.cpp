/*
 * Answers the static questions of GameState about modes and levels. Mode stepping follows the
 * order of ModeList, not the enum's numbers, and level names are looked up in the built-in level
 * table, with a fallback for levels that it lacks.
 */
#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"

namespace brambleton {
namespace {

GameMode ModeAtOffset(GameMode current, int offset) {
    const int index = IndexOf(GameState::ModeList, current);
    const int count = Count(GameState::ModeList);
    // Adding count keeps the left side of % from going negative. One step back from PARTY, at
    // index 0, is (0 - 1 + 4) % 4 = 3, which is FREEPLAY; one step on from FREEPLAY is (3 + 1 + 4)
    // % 4 = 0.
    return index < 0 ? GameMode::PARTY : GameState::ModeList[(index + offset + count) % count];
}

}  // namespace

GameMode GameState::NextMode(GameMode current) {
    return ModeAtOffset(current, 1);
}

GameMode GameState::PreviousMode(GameMode current) {
    return ModeAtOffset(current, -1);
}

bool GameState::ModeIsAllowed(GameMode mode) {
    return Contains(ModeList, mode);
}

std::string GameState::GetLocalizedGameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::FREEPLAY: return Localization::Translate("RuleBook/FreePlayText");
        case GameMode::CREATIVE: return Localization::Translate("RuleBook/CreativeModeText");
        case GameMode::PARTY: return Localization::Translate("RuleBook/PartyModeText");
        case GameMode::CHALLENGE: return Localization::Translate("RuleBook/ChallengeModeText");
    }
    // Reached only by a value outside the four enumerators, such as an undeclared number cast to
    // GameMode.
    return {};
}

std::string GameState::GetLevelSceneName(LevelName level) {
    if (const LevelEntry* entry = FindBuiltInLevel(level)) return std::string(entry->scene);
    if (level >= LevelName::PROTOTYPE1 && level <= LevelName::PROTOTYPE8) {
        // PROTOTYPE1 gives 0 + 1, so "Prototype1". The numbering relies on the eight enumerators
        // being consecutive.
        return fmt::format("Prototype{}", ToInt(level) - ToInt(LevelName::PROTOTYPE1) + 1);
    }
    return "TreeHouseLobby";
}

std::string GameState::GetLevelMusString(LevelName level) {
    if (const LevelEntry* entry = FindBuiltInLevel(level)) return std::string(entry->musicEvent);
    Log::Warning("Trying to get invalid level Music string. Potential Problem");
    // ROOFTOPS has to stay in the built-in table, because the lookup starts over with it and ends
    // only when an entry is found. BLANKLEVEL has the same role for ambience.
    return GetLevelMusString(LevelName::ROOFTOPS);
}

std::string GameState::GetLevelAmbienceString(LevelName level) {
    if (const LevelEntry* entry = FindBuiltInLevel(level)) return std::string(entry->ambienceEvent);
    Log::Warning("Trying to get invalid level Ambience string. Potential Problem");
    return GetLevelAmbienceString(LevelName::BLANKLEVEL);
}

std::string GameState::GetLocalizationVersionNumber() {
    return Localization::Translate("CurrentVersion");
}

}  // namespace brambleton
