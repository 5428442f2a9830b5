#pragma once

#include <array>
#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

/// Scores how pleasant an online lobby has been, so that searching players find the good ones first: progress,
/// finished games, quick starts and time together count for it; kicks, leavers, slow starts, games cut short, bad
/// connections and idle players against it. It counts on every peer, but only an online host writes the score into
/// its lobby's record. It must outlive the trips between the treehouse and the levels.
class LobbyPointCounter : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// The parts and a bad score carried over from the last lobby, summed.
    int Score() const;
    /// The parts, for reading in the record: "S30 K-10 C5 P12 Q0 C40 PNG8 AFK0 P-20".
    std::string DetailedScoreDebug() const;

    void Reset();
    void UpdateLobbyInfo();
    /// Numbers outside 1 to 4 are ignored.
    void SetCurrentAFK(int playerNetworkNumber, bool isAFK);

    // The parts of the score.
    int Setup = 0;
    int Kicks = 0;
    int Connection = 0;
    int PlaySpeed = 0;
    int EarlyQuit = 0;
    int GamePoints = 0;
    int Ping = 0;
    int AFK = 0;
    int PreviousScore = 0;

private:
    static constexpr int Slots = 4;

    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void changeListeners(bool adding);
    void CountMinutes(float seconds);
    void CheckPing(float seconds);
    void OnPlayerDisconnected(int networkNumber, bool kicked);
    static bool IsPlayerNumber(int networkNumber) { return networkNumber >= 1 && networkNumber <= Slots; }

    // Weights, set by the scene data.
    int PerCharacterUnlock = 0;
    int PerLevelUnlock = 0;
    int PlayerKickedFromLobby = 0;
    int PlayerKickedFromGame = 0;
    int PlayerJoins = 0;
    int PlayerDisconnects = 0;
    int PlayerDisconnectsAfterGame = 0;
    int PlayerDisconectsDuringGame = 0;
    int QuickGameStart = 0;
    int SlowGameStart = 0;
    int PerMinute = 0;
    int MatchEndedByHost = 0;
    int PointsGameComplete = 0;
    int PointsRoundWithWinner = 0;
    int GreatAveragePing = 0;
    int SlowAveragePing = 0;
    int PoorAveragePing = 0;
    int AFKPenalty = 0;
    int MaxPreviousNegative = 0;  ///< A score carried over must lie above this.
    float QuickStartTime = 60;    ///< Seconds from the last join within which a start is quick.
    float PingCheckInterval = 5;  ///< Seconds.

    bool inLobby = false;
    std::array<bool, Slots> playerJoinedGame{};
    std::array<bool, Slots> playerPlayedGame{};
    std::array<bool, Slots> playerAFK{};
    float lobbyMinute = 0;     ///< Seconds toward the next full minute in the treehouse.
    float lastPlayerJoin = 0;  ///< Seconds in the treehouse since the last player connected.
    float lastPingCheck = 0;   ///< Seconds.
};

}  // namespace brambleton
