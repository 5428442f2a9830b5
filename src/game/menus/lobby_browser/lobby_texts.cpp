/*
 * Turns a lobby's listing record into the texts of its row. The functions keep no state of their
 * own and read settings, translations and the main user's record at each call.
 */
#include "game/menus/lobby_browser/lobby_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/online/matchmaking/main_user_record.h"
#include "game/online/matchmaking/skill/player_skills.h"

namespace brambleton::lobby_texts {

std::string MatchProgressText(const Matchmaker::LobbyListInfo& lobby) {
    // A progress of 30 reads as "70%", while zero gives one of the two waiting texts instead of a
    // percentage.
    if (lobby.matchProgress != 0) return std::to_string(100 - lobby.matchProgress) + "%";
    return Localization::Translate(lobby.isAFK ? "Network/MatchProgressAFK" : "Network/MatchProgressLobby");
}

std::string GameModeText(const Matchmaker::LobbyListInfo& lobby) {
    // The default ruleset counts as no preset, so its lobbies show their mode.
    if (lobby.rulePreset.empty() || lobby.rulePreset == GameSettings::GetInstance().DefaultRuleset().Name) {
        return GameState::GetLocalizedGameModeName(lobby.gameMode);
    }
    const std::string term = "RuleBook/Presets/" + lobby.rulePreset;
    return Localization::HasTerm(term) ? Localization::Translate(term) : lobby.rulePreset;
}

// The text holds a count and then two numbers for each player, of which the first is shown.
// "2,25.4,8.1,30.6,7.9" gives "25 31 ", with a space after each mean.
std::string ReadableSkill(const std::string& skills) {
    const std::vector<std::string_view> parts = Split(skills, ',');
    const std::optional<int> count = skills.empty() ? std::nullopt : TryParseNumber<int>(Trim(parts.front()));
    // A negative count is raised to zero before the conversion to an unsigned size, where it would
    // turn into a huge number. Parts beyond the counted pairs are ignored.
    if (!count || parts.size() - 1 < size_t(2 * std::max(*count, 0))) return "fail";
    std::string text;
    for (int i = 0; i < *count; ++i) {
        const std::optional<double> mean = TryParseNumber<double>(Trim(parts[1 + 2 * i]));
        // The second number is not shown, but it must still parse or the whole text fails.
        if (!mean || !TryParseNumber<double>(Trim(parts[2 + 2 * i]))) return "fail";
        text += fmt::format("{:.0f} ", *mean);
    }
    return text;
}

std::string DebugText(const Matchmaker::LobbyListInfo& lobby) {
    if (!GameState::DebugMode) return "";
    MainUserRecord* profile = MainUserRecord::Find();
    // Without a record or a skill in it, the mean of a default rating is printed.
    const std::optional<Rating> own = profile ? profile->Skill() : std::nullopt;
    return fmt::format("{} {} {:.2f}   {:.0f} {}", lobby.DebugString, lobby.LobbyHealthNum,
                       lobby.CalculatedSkillMatchQuality, own ? own->Mean : Rating{}.Mean,
                       ReadableSkill(lobby.PlayerSkills));
}

std::string HealthMarks(const Matchmaker::LobbyListInfo& lobby) {
    const GameSettings& settings = GameSettings::GetInstance();
    std::string marks;
    // The higher grade is tested first so that reaching it gives two ticks, not one. The skill
    // tick is added independently, so the result runs from empty to three ticks.
    if (lobby.LobbyHealthNum >= settings.GoodMatchScore) {
        marks = "✓✓";
    } else if (lobby.LobbyHealthNum >= settings.OkMatchScore) {
        marks = "✓";
    }
    if (lobby.CalculatedSkillMatchQuality >= settings.SkillMatchQualityThreshold) marks += "✓";
    return marks;
}

}  // namespace brambleton::lobby_texts
