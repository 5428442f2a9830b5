/*
 * Takes a joiner from an entered lobby to the address the session will use. The host's record is
 * judged first by CheckHostConnectivity; a relayed lobby then goes through HandleSession and
 * JoinMatch, a direct one through tryJoinP2PGame. Neither path opens a connection here: they leave
 * port, address and region in the shared GameSettings and raise flags such as waitingForLobby. A
 * refusal leaves the lobby through RefuseJoin, so the steps after a failed check must not run.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/types/user_msg_priority.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/main_user_record.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/matchmaking/skill/player_skills.h"

namespace brambleton {
namespace {

// Marks a public address that has not been found yet. GetExternalIPServices writes the same word
// when it gives up, so the two must stay equal.
constexpr std::string_view Unassigned = "UNASSIGNED";
constexpr int FullLobby = 4;                ///< Players.
constexpr int64_t HostSilenceAllowed = 10;  ///< Seconds of the record's clock.

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Joining.

void RelayMatchmaker::onLobbyJoined(bool success) {
    // Cleared before any early return, so that a menu waiting on JoiningLobby is released after a
    // failed join too.
    joiningLobby = false;
    if (!success) return;
    if (!CurrentLobby) return Log::Error("No lobby object was set up. Cannot join game");
    GameSettings& settings = GameSettings::GetInstance();
    const bool relayed = CurrentLobby->GetUsingRelay();
    settings.UseRelay = relayed;
    waitingForLobby = true;
    // Must be set before CheckHostConnectivity, which passes a manual connection without reading
    // the record.
    manualConnection = !relayed;
    if (!CheckHostConnectivity()) return;
    Log::Info("[Net] Entered Lobby: Owner:{} relay {} version {}", isOwner, relayed, CurrentLobby->GetLobbyVersion());
    if (!relayed && !CurrentLobby->IsValid()) {
        // A placeholder record knows no host address: the session goes where the settings say.
        inPlatformLobbyNoRelay = true;
        return;
    }
    if (!relayed) {
        StartRoutine(tryJoinP2PGame(CurrentLobby->GetLobbyExternalIP(), CurrentLobby->GetLobbyPort(),
                                    CurrentLobby->GetLobbyInternalIP()));
        return;
    }
    if (CurrentLobby->GetPlayerCount() == FullLobby) {
        Log::Error("Session is already full!");
        return LeaveLobby(Localization::Translate("Network/matchfull"), UserMsgPriority::lo);
    }
    Log::Info("Non Xbox Player OnLobbyJoined\n");
    settings.SelectedRegion = CurrentLobby->GetLobbyRegion();
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    // No callback is given and JoinMatch follows at once, so the join does not wait for the side
    // channel's answer. Without a back end the id and name are sent empty.
    HandleSession(true, backEnd ? backEnd->MainUserGSID() : "", backEnd ? backEnd->MainUserDisplayName() : "", nullptr,
                  "");
    JoinMatch();
}

// Needs CurrentLobby, which onLobbyJoined has checked.
void RelayMatchmaker::JoinMatch() {
    GameSettings& settings = GameSettings::GetInstance();
    waitingForLobby = true;
    inRelayMatch = true;
    settings.SelectedRegion = CurrentLobby->GetLobbyRegion();
    settings.NetworkPort = CurrentLobby->GetLobbyPort();
    settings.NetworkAddress = CurrentLobby->GetLobbyExternalIP();
    Log::Info("[Net] Joining a relayed match at {}:{} in region {}", settings.NetworkAddress, settings.NetworkPort,
              settings.SelectedRegion ? settings.SelectedRegion->name : "none");
}

// The strings are taken by value because the routine can be suspended in findExternalIP, long
// after the caller's arguments are gone.
Routine RelayMatchmaker::tryJoinP2PGame(std::string address, int port, std::string lanAddress) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.NetworkPort = port;
    settings.NetworkAddress = address;
    // The own address is needed only for the comparison below. If it cannot be found, the
    // placeholder matches no real address and the host's public one is kept.
    if (Contains(myExternalIP, Unassigned)) co_await findExternalIP();
    settings.NetworkAddress = DirectJoinAddress(address, myExternalIP, lanAddress);
    if (settings.NetworkAddress != address) Log::Info("[Net] using Internal Ip instead {}", lanAddress);
    // Raised only now, as NetworkAddress may have held the host's public address for many frames
    // before the final choice.
    inPlatformLobbyNoRelay = true;
    waitingForLobby = true;
    Log::Info("[Net] Starting P2P connection to {}:{}", settings.NetworkAddress, port);
}

// Players behind one router show the same public address, and many routers do not lead a
// connection to it back inside, hence the local one.
std::string RelayMatchmaker::DirectJoinAddress(const std::string& hostAddress, const std::string& ownAddress,
                                               const std::string& lanAddress) {
    // Only the very same address counts: one that merely contains ours belongs to someone else.
    return hostAddress == ownAddress ? lanAddress : hostAddress;
}

// Gives false in every case, so that a check can return it directly. The lobby is left before the
// refresh is asked for.
bool RelayMatchmaker::RefuseJoin(const std::string& term, bool refreshSearch) {
    LeaveLobby(Localization::Translate(term), UserMsgPriority::hi);
    if (refreshSearch) {
        GameEventManager::SendEvent(SpecialUIEvent{.SpecialUIType = SpecialUIEvent::SpecialUI::REFRESHSEARCH});
    }
    return false;
}

// The first check that fails decides the message the player sees. RefuseJoin leaves the lobby that
// the reference below points into, so each refusal returns at once and reads nothing more from it.
bool RelayMatchmaker::CheckHostConnectivity() {
    if (!CurrentLobby) return false;
    if (isOwner || manualConnection) return true;
    const MatchmakingLobby& lobby = *CurrentLobby;
    const GameSettings& settings = GameSettings::GetInstance();

    // The back end's record keeps its heartbeat in milliseconds and its clock in seconds, so this holds for it
    // always; a real limit of 10 s against a heartbeat every 10 s would refuse hosts that are alive.
    if (lobby.GetLastHeartbeat() + HostSilenceAllowed < int64_t(lobby.GetServerTime())) {
        return RefuseJoin("Network/Host not available Refreshing search", true);
    }
    // HandleSession adds this player only after the check has passed, so a count of 3 still leaves
    // a place and 4 is full.
    const int players = lobby.GetPlayerCount();
    if (players == 0) return RefuseJoin("Network/Host ended game", true);
    if (players > FullLobby - 1) return RefuseJoin("Network/matchfull", true);
    if (lobby.GetLobbyVersion() != settings.MatchmakingNumber()) {
        Log::Info("[Net] St:Trying to join: {} Your version is:{}", lobby.GetLobbyVersion(),
                  settings.MatchmakingNumber());
        return RefuseJoin("Network/Game Version does not match", false);
    }
    // Negative means the match is over, 0 that it has not begun, and positive that it is running.
    const int progress = lobby.GetMatchProgress();
    if (progress < 0) return RefuseJoin("Network/Host ended game", true);
    if (progress > 0) return RefuseJoin("Network/Game In Progress No Join", true);
    // A record with progress 0 can still be closed: the host opens its lobby only when hosting has
    // started and its addresses are known.
    if (!lobby.GetLobbyJoinable()) {
        Log::Info("Client tried joining game in progress");
        return RefuseJoin("Network/Game In Progress No Join", false);
    }
    // A host that disallows crossplay takes only players of its own platform, and the local
    // setting is then not asked. With the local setting off, a lobby that allows crossplay is
    // refused even when its host has the same platform, since players of others may be in it.
    const bool disallowsCrossplay = lobby.GetLobbyDisallowCrossplay();
    if (disallowsCrossplay && MatchmakingLobby::GetSocialPlatformFromLobbyPlatform(lobby.GetLobbyPlatform()) !=
                                  LobbyPlayer::LocalMachinePlatform) {
        return RefuseJoin("Network/CrossPlatformJoinErrorHostSetting", true);
    }
    if (!settings.CrossPlatformToggle && !disallowsCrossplay) {
        return RefuseJoin("Network/CrossPlatformJoinErrorLocalSetting", true);
    }
    return true;
}

// A player without a profile, or whose profile has no skill, is judged with a default Rating.
double RelayMatchmaker::calcMatchQuality(const std::string& playerSkillString) {
    MainUserRecord* profile = MainUserRecord::Find();
    const std::optional<Rating> own = profile ? profile->Skill() : std::nullopt;
    return PlayerSkills::MatchQuality(playerSkillString, own.value_or(Rating{}));
}

bool RelayMatchmaker::ValidateIP(const std::string& ipString) {
    if (ipString.empty()) {
        Log::Info("[Net] Couldn't validate IP: String null or empty.");
        return false;
    }
    // The shortest dotted form is four single digits and three dots, 7 characters.
    if (ipString.size() < 7) {
        Log::Info("[Net] Couldn't validate IP: String too short.");
        return false;
    }
    for (size_t i = 0; i < ipString.size(); ++i) {
        const char c = ipString[i];
        if (c != '.' && (c < '0' || c > '9')) {
            Log::Info("[Net] Couldn't validate IP: Unexpected character: '{}'", c);
            return false;
        }
        // The test of i keeps a leading dot from reading before the start of the text.
        if (c == '.' && i > 0 && ipString[i - 1] == '.') {
            Log::Info("[Net] Couldn't validate IP: Two dots in a row.");
            return false;
        }
    }
    if (std::ranges::count(ipString, '.') != 3) {
        Log::Info("[Net] Couldn't validate IP: Too many periods.");
        return false;
    }
    return true;
}

}  // namespace brambleton
