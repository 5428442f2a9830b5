#include "game/menus/buttons/pickable_network_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/pending.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_state.h"
#include "game/core/rules/game_rule_preset.h"
#include "game/core/rules/game_settings.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/main_user_record.h"
#include "game/online/matchmaking/skill/player_skills.h"

namespace brambleton {
namespace {

using Job = PickableNetworkButton::NetworkButtonJobs;

constexpr int MaxPlayers = 4;
constexpr int PointsPerShownPoint = 50;  ///< The rules keep points in fiftieths.
constexpr int SecondsPerMinute = 60;

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string MatchProgressText(const Matchmaker::LobbyListInfo& lobby) {
    if (lobby.matchProgress != 0) return std::to_string(100 - lobby.matchProgress) + "%";
    return Localization::Translate(lobby.isAFK ? "Network/MatchProgressAFK" : "Network/MatchProgressLobby");
}

/// A premade preset by its translated name; a player's own preset, whose name comes from another device, as it
/// stands; none at all as the mode.
std::string GameModeText(const Matchmaker::LobbyListInfo& lobby) {
    if (lobby.rulePreset.empty() || lobby.rulePreset == GameSettings::GetInstance().DefaultRuleset().Name) {
        return GameState::GetLocalizedGameModeName(lobby.gameMode);
    }
    const std::string term = "RuleBook/Presets/" + lobby.rulePreset;
    return Localization::HasTerm(term) ? Localization::Translate(term) : lobby.rulePreset;
}

/// Each player's mean, whole, for developers reading the row.
std::string ReadableSkill(const std::string& skills) {
    const std::vector<std::string_view> parts = Split(skills, ',');
    const std::optional<int> count = skills.empty() ? std::nullopt : TryParseNumber<int>(Trim(parts.front()));
    if (!count || parts.size() - 1 < size_t(2 * std::max(*count, 0))) return "fail";
    std::string text;
    for (int i = 0; i < *count; ++i) {
        const std::optional<double> mean = TryParseNumber<double>(Trim(parts[1 + 2 * i]));
        if (!mean || !TryParseNumber<double>(Trim(parts[2 + 2 * i]))) return "fail";
        text += fmt::format("{:.0f} ", *mean);
    }
    return text;
}

std::string DebugText(const Matchmaker::LobbyListInfo& lobby) {
    if (!GameState::DebugMode) return "";
    MainUserRecord* profile = MainUserRecord::Find();
    const std::optional<Rating> own = profile ? profile->Skill() : std::nullopt;
    return fmt::format("{} {} {:.2f}   {:.0f} {}", lobby.DebugString, lobby.LobbyHealthNum,
                       lobby.CalculatedSkillMatchQuality, own ? own->Mean : Rating{}.Mean,
                       ReadableSkill(lobby.PlayerSkills));
}

std::string HealthMarks(const Matchmaker::LobbyListInfo& lobby) {
    const GameSettings& settings = GameSettings::GetInstance();
    std::string marks;
    if (lobby.LobbyHealthNum >= settings.GoodMatchScore) {
        marks = "✓✓";
    } else if (lobby.LobbyHealthNum >= settings.OkMatchScore) {
        marks = "✓";
    }
    if (lobby.CalculatedSkillMatchQuality >= settings.SkillMatchQualityThreshold) marks += "✓";
    return marks;
}

}  // namespace

REGISTER_COMPONENT(PickableNetworkButton);

void PickableNetworkButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("ResultNumber", ResultNumber);
    fields.Optional("NumPlayersText", NumPlayersText);
    fields.Optional("RegionText", RegionText);
    fields.Optional("MatchProgressText", MatchProgressText);
    fields.Optional("GameModeText", GameModeText);
    fields.Optional("PointLimitText", PointLimitText);
    fields.Optional("LengthLimitText", LengthLimitText);
    fields.Optional("LengthTypeText", LengthTypeText);
    fields.Optional("LobbyHealth", LobbyHealth);
    fields.Optional("DebugText", DebugText);
    fields.Optional("LobbyTagText", LobbyTagText);
    fields.Optional("usingModsImage", usingModsImage);
    fields.Optional("hostNameTag", hostNameTag);
}

void PickableNetworkButton::OnCreate() {
    PickableButton::OnCreate();
    if (job == Job::Back) backButton = this;
}

void PickableNetworkButton::OnAccept(PickCursor& cursor) {
    DoJob();
    PickableButton::OnAccept(cursor);
}

void PickableNetworkButton::AcceptWithoutCursor() {
    DoJob();
    Audio::Post(ClickSoundEvent.empty() ? "UI_Notebook_DefaultClickButton" : ClickSoundEvent, GetObject());
}

void PickableNetworkButton::DoJob() {
    switch (job) {
        case Job::Next: ++currentResultPage; break;
        case Job::Prev: currentResultPage = std::max(currentResultPage - 1, 0); break;
        default: Pending(); break;
    }
}

void PickableNetworkButton::SetSearchResultInfo(const Matchmaker::LobbyListInfo& lobbyInfo, int number) {
    lobbyID = lobbyInfo.sLobbyID;
    resultNumber = number;
    SetText(ResultNumber, std::to_string(number) + ".");
    NumberOfPlayersInSocialLobby = lobbyInfo.Players;
    SetText(NumPlayersText, std::to_string(lobbyInfo.Players) + "/" + std::to_string(MaxPlayers));
    SetText(RegionText, lobbyInfo.RelayServerRegion ? lobbyInfo.RelayServerRegion->LocalizedShortName() : "");
    MatchProgress = lobbyInfo.matchProgress;
    isAFK = lobbyInfo.isAFK;
    SetText(MatchProgressText, brambleton::MatchProgressText(lobbyInfo));
    SetText(GameModeText, brambleton::GameModeText(lobbyInfo));

    const bool scored = lobbyInfo.gameMode != GameMode::FREEPLAY && lobbyInfo.gameMode != GameMode::CHALLENGE;
    const GameLimitType limit = scored ? lobbyInfo.limitType : GameLimitType::NONE;
    SetText(PointLimitText, scored ? std::to_string(lobbyInfo.pointLimit / PointsPerShownPoint) : "--");
    switch (limit) {
        case GameLimitType::ROUNDS:
            SetText(LengthTypeText, Localization::Translate("RuleBook/Rounds"));
            SetText(LengthLimitText, std::to_string(lobbyInfo.limitAmount));
            break;
        case GameLimitType::TIME:
            SetText(LengthTypeText, Localization::Translate("RuleBook/minutesAbbreviation"));
            SetText(LengthLimitText, std::to_string(lobbyInfo.limitAmount / SecondsPerMinute));
            break;
        default:
            SetText(LengthTypeText, "");
            SetText(LengthLimitText, Localization::Translate("RuleBook/NoLimit"));
            break;
    }

    SetText(LobbyTagText, OnlineOptions::ConvertLobbyTag(lobbyInfo.lobbyTag));
    if (usingModsImage) usingModsImage->SetEnabled(lobbyInfo.usingMods);
    if (hostNameTag) {
        hostNameTag->Initialize(lobbyInfo.LobbyOwner, lobbyInfo.hostPlatformId, lobbyInfo.hostGSID,
                                lobbyInfo.hostPlatform, false);
    }
    SetText(DebugText, brambleton::DebugText(lobbyInfo));
    SetText(LobbyHealth, HealthMarks(lobbyInfo));
}

}  // namespace brambleton
