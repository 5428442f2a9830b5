/*
 * Keeps a running health score for a lobby as separate parts, each fed by network and game events
 * or by a timer. Reset computes the starting parts and takes over a bad score left in GameState by
 * the lobby before. From then on handleEvent adjusts the parts, and OnUpdate adds time and ping
 * while the session is in the treehouse. UpdateLobbyInfo carries the sum to GameState and, on an
 * online host, to the lobby's record. The inLobby flag, switched by game start and game end,
 * decides which timers run and how a departure is weighed.
 */
#include "game/online/matchmaking/health/lobby_point_counter.h"

#include <algorithm>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/state/game_state.h"
#include "game/input/controller_monitor.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/online/matchmaking/main_user_record.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

constexpr float Minute = 60;   ///< Seconds.
constexpr int FreeLevels = 3;  ///< Unlocked from the start, so they earn nothing.
constexpr int FreeAnimals = 5;

// Counts the unlocked entries from index `first` on. With the flags 1,1,1,0,1 and first = 3 the
// result is 1. The size test comes first because a list shorter than `first` would put the start
// iterator past the end.
int CountFrom(const std::vector<bool>& unlocked, int first) {
    if (int(unlocked.size()) <= first) return 0;
    return int(std::count(unlocked.begin() + first, unlocked.end(), true));
}

}  // namespace

REGISTER_COMPONENT(LobbyPointCounter);

// The strings are the keys by which the scene data names the weights, so a respelling, even of
// "PlayerDisconectsDuringGame", has to happen on both sides.
void LobbyPointCounter::Describe(Fields& fields) {
    fields.Optional("PerCharacterUnlock", PerCharacterUnlock);
    fields.Optional("PerLevelUnlock", PerLevelUnlock);
    fields.Optional("PlayerKickedFromLobby", PlayerKickedFromLobby);
    fields.Optional("PlayerKickedFromGame", PlayerKickedFromGame);
    fields.Optional("PlayerJoins", PlayerJoins);
    fields.Optional("PlayerDisconnects", PlayerDisconnects);
    fields.Optional("PlayerDisconnectsAfterGame", PlayerDisconnectsAfterGame);
    fields.Optional("PlayerDisconectsDuringGame", PlayerDisconectsDuringGame);
    fields.Optional("QuickGameStart", QuickGameStart);
    fields.Optional("SlowGameStart", SlowGameStart);
    fields.Optional("PerMinute", PerMinute);
    fields.Optional("MatchEndedByHost", MatchEndedByHost);
    fields.Optional("PointsGameComplete", PointsGameComplete);
    fields.Optional("PointsRoundWithWinner", PointsRoundWithWinner);
    fields.Optional("GreatAveragePing", GreatAveragePing);
    fields.Optional("SlowAveragePing", SlowAveragePing);
    fields.Optional("PoorAveragePing", PoorAveragePing);
    fields.Optional("AFKPenalty", AFKPenalty);
    fields.Optional("MaxPreviousNegative", MaxPreviousNegative);
    fields.Optional("QuickStartTime", QuickStartTime);
    fields.Optional("PingCheckInterval", PingCheckInterval);
}

// All parts are added, so a weight that should count against the lobby has to be negative in the
// scene data.
int LobbyPointCounter::Score() const {
    return Setup + Kicks + Connection + PlaySpeed + EarlyQuit + GamePoints + Ping + AFK + PreviousScore;
}

// Two letters occur twice, and only their position tells them apart: the first C is Connection and
// the second GamePoints, the first P is PlaySpeed and the last PreviousScore.
std::string LobbyPointCounter::DetailedScoreDebug() const {
    return fmt::format("S{} K{} C{} P{} Q{} C{} PNG{} AFK{} P{}", Setup, Kicks, Connection, PlaySpeed, EarlyQuit,
                       GamePoints, Ping, AFK, PreviousScore);
}

void LobbyPointCounter::OnStart() {
    inLobby = true;
    changeListeners(true);
    Reset();
}

void LobbyPointCounter::OnDestroy() {
    changeListeners(false);
}

void LobbyPointCounter::changeListeners(bool adding) {
    GameEventManager::ChangeListener<NetworkPlayerConnectEvent, NetworkPlayerDisconnectEvent, GameStartEvent,
                                     GameEndEvent, NetworkMessageReceivedEvent, RoundCompleteEvent>(this, adding);
}

void LobbyPointCounter::Reset() {
    const int remembered = GameState::LastLobbyScore;
    // Only a negative score above the limit is carried over. With a limit of -50, a remembered -20
    // stays -20, while -50, -80 and 10 all become 0. This must be read before UpdateLobbyInfo
    // below overwrites the remembered score.
    PreviousScore = remembered < 0 && remembered > MaxPreviousNegative ? remembered : 0;
    lobbyMinute = 0;
    lastPingCheck = 0;
    playerPlayedGame.fill(false);
    Setup = Kicks = Connection = PlaySpeed = EarlyQuit = GamePoints = Ping = AFK = 0;
    if (ControllerMonitor::Instance().IsMainControllerSet()) {
        if (MainUserRecord* profile = MainUserRecord::Find()) {
            // The unlocks are read only here, so anything unlocked later counts from the next
            // Reset.
            Setup += PerLevelUnlock * CountFrom(profile->LevelsUnlocked(), FreeLevels);
            Setup += PerCharacterUnlock * CountFrom(profile->CharactersUnlocked(), FreeAnimals);
        }
    }
    UpdateLobbyInfo();
}

void LobbyPointCounter::OnUpdate() {
    // During a game all three timers stand still, so time played earns no minutes and does not age
    // the last join.
    if (!inLobby) return;
    const float seconds = Time::UnscaledDelta();
    CountMinutes(seconds);
    CheckPing(seconds);
}

void LobbyPointCounter::CountMinutes(float seconds) {
    lastPlayerJoin += seconds;
    lobbyMinute += seconds;
    if (lobbyMinute >= Minute) {
        PlaySpeed += PerMinute;
        // Subtracting instead of zeroing keeps the remainder: 60.4 seconds leave 0.4 for the next
        // minute. At most one minute is credited per frame, and a longer rest is credited in the
        // following frames.
        lobbyMinute -= Minute;
        UpdateLobbyInfo();
    }
}

void LobbyPointCounter::CheckPing(float seconds) {
    lastPingCheck += seconds;
    const Ref<LobbyManager> session = LobbyManager::instance();
    // The timer keeps growing without a session, so the first check comes as soon as there is a
    // session and the interval has passed.
    if (!session || lastPingCheck < PingCheckInterval) return;
    const int averagePing = session->AverageClientPing();
    const int clients = session->CountClients();
    if (averagePing < LobbyManager::PingGood) {
        // The part is replaced, not added to, so it reflects the latest check alone and is 0
        // without clients. It reaches the record with the next minute or event that calls
        // UpdateLobbyInfo.
        Ping = clients * GreatAveragePing;
    } else if (averagePing < LobbyManager::PingSlow) {
        Ping = clients * SlowAveragePing;
    } else {
        Ping = clients * PoorAveragePing;
    }
    lastPingCheck = 0;
}

// Every handled event ends in UpdateLobbyInfo at the bottom, except for network messages that are
// not a usable AFK message, which return early.
void LobbyPointCounter::handleEvent(const GameEvent& event) {
    if (const auto* joined = event.As<NetworkPlayerConnectEvent>()) {
        Connection += PlayerJoins;
        if (IsPlayerNumber(joined->NetworkNumber)) playerJoinedGame[joined->NetworkNumber - 1] = true;
        SetCurrentAFK(joined->NetworkNumber, false);
        lastPlayerJoin = 0;
    } else if (const auto* left = event.As<NetworkPlayerDisconnectEvent>()) {
        OnPlayerDisconnected(left->NetworkNumber, left->Kicked);
    } else if (event.Is<GameStartEvent>()) {
        // With a QuickStartTime of 60, a start 45 or exactly 60 seconds after the last join is
        // quick, and one at 61 is slow.
        PlaySpeed += lastPlayerJoin <= QuickStartTime ? QuickGameStart : SlowGameStart;
        // Flags from earlier games are kept, so a player stays marked as having played until
        // leaving or until Reset.
        for (int i = 0; i < Slots; ++i) playerPlayedGame[i] = playerPlayedGame[i] || playerJoinedGame[i];
        inLobby = false;
    } else if (const auto* ended = event.As<GameEndEvent>()) {
        if (ended->GameCompleted) {
            GamePoints += PointsGameComplete;
        } else {
            EarlyQuit += MatchEndedByHost;
        }
        inLobby = true;
    } else if (event.Is<NetworkMessageReceivedEvent>()) {
        const auto* idle = MessageIn<MsgAFKPlayer>(event);
        if (!idle) return;
        if (!IsPlayerNumber(idle->PlayerNetworkNumber)) {
            return Log::Warning("AFK message coming from a player {}, this is invalid. IsAFK = {}",
                                idle->PlayerNetworkNumber, idle->isAFK ? "True" : "False");
        }
        SetCurrentAFK(idle->PlayerNetworkNumber, idle->isAFK);
    } else if (const auto* round = event.As<RoundCompleteEvent>()) {
        if (round->PointsAwarded) GamePoints += PointsRoundWithWinner;
    }
    UpdateLobbyInfo();
}

// A kick outranks everything else, then a running game, and only in the treehouse does it matter
// whether the player had finished a game here.
void LobbyPointCounter::OnPlayerDisconnected(int networkNumber, bool kicked) {
    if (kicked) {
        Kicks += inLobby ? PlayerKickedFromLobby : PlayerKickedFromGame;
    } else if (!inLobby) {
        Connection += PlayerDisconectsDuringGame;
    } else {
        const bool played = IsPlayerNumber(networkNumber) && playerPlayedGame[networkNumber - 1];
        Connection += played ? PlayerDisconnectsAfterGame : PlayerDisconnects;
    }
    // The slot is cleared after the weighing above has read it, so that the next player with this
    // number does not inherit the flags.
    if (IsPlayerNumber(networkNumber)) {
        playerPlayedGame[networkNumber - 1] = false;
        playerJoinedGame[networkNumber - 1] = false;
    }
    SetCurrentAFK(networkNumber, false);
}

void LobbyPointCounter::SetCurrentAFK(int playerNetworkNumber, bool isAFK) {
    if (!IsPlayerNumber(playerNetworkNumber)) return;
    playerAFK[playerNetworkNumber - 1] = isAFK;
    // Recounting all slots instead of adding or subtracting means a repeated message changes
    // nothing: two idle players at a penalty of -5 give -10, however often they report it.
    AFK = AFKPenalty * int(std::count(playerAFK.begin(), playerAFK.end(), true));
}

void LobbyPointCounter::UpdateLobbyInfo() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session the remembered score stays untouched, which lets it outlast the lobby
    // until the next Reset reads it.
    if (!session) return;
    if (!session->IsInOnlineGame() || !session->IsHost()) {
        // A client or an offline game leaves 0 behind, so only a peer that hosted online carries a
        // bad score onward.
        GameState::LastLobbyScore = 0;
        return;
    }
    GameState::LastLobbyScore = Score();
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby()) {
        lobby->SetLobbyScore(Score());
        lobby->SetLobbyDetailedScore(DetailedScoreDebug());
    }
}

}  // namespace brambleton
