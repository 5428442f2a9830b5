/*
 * Holds what all lobby records share, whatever their back end: turning enum values into text and
 * back, the split between chosen privacy and present visibility, and the platform rules.
 * Subclasses supply the getters and the setLobbyVisibility hook that these methods call.
 */
#include "game/online/matchmaking/matchmaking_lobby.h"

#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

template <class Enum>
std::string MatchmakingLobby::ToName(Enum value) {
    return EnumName(value);
}

template <class Enum>
std::optional<Enum> MatchmakingLobby::ParseName(const std::string& text) {
    // The name is tried first, then a number, which counts only if the enum declares that value.
    // Text that is neither gives nullopt, so callers never receive an undeclared value.
    if (std::optional<Enum> named = EnumFromName<Enum>(text)) return named;
    std::optional<int64_t> number = TryParseNumber<int64_t>(text);
    if (!number || !IsDeclared(static_cast<Enum>(*number))) return std::nullopt;
    return static_cast<Enum>(*number);
}

// The template bodies live in this source file, so each enum used elsewhere needs its own line
// here; without one the program fails to link.
template std::string MatchmakingLobby::ToName(LobbyPlatform);
template std::string MatchmakingLobby::ToName(Visibility);
template std::string MatchmakingLobby::ToName(LobbyTags);
template std::string MatchmakingLobby::ToName(GameLimitType);
template std::string MatchmakingLobby::ToName(GameMode);
template std::optional<MatchmakingLobby::LobbyPlatform> MatchmakingLobby::ParseName(const std::string&);
template std::optional<MatchmakingLobby::Visibility> MatchmakingLobby::ParseName(const std::string&);
template std::optional<LobbyTags> MatchmakingLobby::ParseName(const std::string&);
template std::optional<GameLimitType> MatchmakingLobby::ParseName(const std::string&);
template std::optional<GameMode> MatchmakingLobby::ParseName(const std::string&);

void MatchmakingLobby::SetLobbyVisible(bool visible) {
    // Hiding leaves `privacy` alone, so showing the lobby again restores the chosen setting. A
    // friends-only lobby, say, would not come back as public.
    visibility = visible ? privacy : Visibility::INVISIBLE;
}

bool MatchmakingLobby::LobbyIsCrossplay(SocialPlatform /*currentPlatform*/) const {
    if (GetLobbyIsCrossplay()) return true;
    constexpr SocialPlatform running = LobbyPlayer::LocalMachinePlatform;
    constexpr bool onComputer = running == SocialPlatform::Steam || running == SocialPlatform::Origin;
    const MatchmakingLobby* current = Matchmaker::CurrentMatchmakingLobby();
    // Validity is tested first because a LocalLobby throws from both PS4 getters. The lobby asked
    // is the one this peer is in, not necessarily this record.
    if (current && current->IsValid() && (current->GetPS4Hidden() || current->GetPS4Taint())) return onComputer;
    return running == SocialPlatform::PSN || running == SocialPlatform::Nintendo;
}

void MatchmakingLobby::SetLobbyVisibility(Visibility value) {
    if (value == Visibility::INVISIBLE) Log::Warning("Lobby visibility should not be set to invisible manually");
    // Only a warning: the value is still stored, and SetLobbyVisible(true) would then keep the
    // lobby invisible.
    privacy = value;
    setLobbyVisibility(value);
}

SocialPlatform MatchmakingLobby::GetSocialPlatformFromLobbyPlatform(LobbyPlatform platform) {
    switch (platform) {
        case LobbyPlatform::STEAM: return SocialPlatform::Steam;
        case LobbyPlatform::ANDROID: return SocialPlatform::Android;
        case LobbyPlatform::XBOXONE: return SocialPlatform::XboxLive;
        case LobbyPlatform::PS4: return SocialPlatform::PSN;
        case LobbyPlatform::SWITCH: return SocialPlatform::Nintendo;
        case LobbyPlatform::ORIGIN: return SocialPlatform::Origin;
        // Platforms without a case, NONE among them, become Undefined.
        default: return SocialPlatform::Undefined;
    }
}

}  // namespace brambleton
