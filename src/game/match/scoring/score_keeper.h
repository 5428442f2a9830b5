#pragma once

#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/point_block.h"

namespace brambleton {

class GamePlayer;

/// The points of a versus match: those of the run under way, and each player's total and streaks. Every peer keeps its
/// own, and they agree because points travel as messages. A player who is not in the match reads as 0.
class ScoreKeeper : public Tracked, public IGameEventListener {
public:
    static ScoreKeeper& Instance();

    /// Starts a match with the game players that exist now.
    void Setup();

    /// False if the rules leave this kind of point out. Unless `addImmediate`, which is for points that no other peer
    /// needs, it is recorded only when its message comes back.
    bool AwardPoint(const PointBlock& pointBlock, bool addImmediate);

    /// The points that are not tallied yet, in the order in which they came.
    const std::vector<PointBlock>& NewPointBlocks() const { return newPointBlocks; }
    bool AreThereCoinPoints() const;
    bool AreThereNonCoinPoints() const;

    /// Keeps only the new points that are always awarded.
    void ClearNewPointBlocks();

    /// Keeps only the new points that the rules allow.
    void RemoveSpecialPoints();

    /// Without any new point nothing changes, not even the streaks.
    void TallyPointBlockAllPlayers(bool checkStreaks);

    /// Past the tally, the handicap and the streaks.
    void AddPointsDirectly(GamePlayer* player, int points);

    /// Freezes the player's record.
    void MarkPlayerDisconnected(GamePlayer* player);

    int GetPlayerTotal(GamePlayer* player) const { return InfoOf(player).totalScore; }
    int GetPlayerLoseStreak(GamePlayer* player) const { return InfoOf(player).loseStreak; }
    int GetPlayerWinStreak(GamePlayer* player) const { return InfoOf(player).winStreak; }
    int GetPlayerLoseStreak(int playerNumber) const { return GetPlayerLoseStreak(PlayerNumbered(playerNumber)); }
    int GetPlayerWinStreak(int playerNumber) const { return GetPlayerWinStreak(PlayerNumbered(playerNumber)); }

    /// Whether the player is due a comeback: last by more than a win, and on a long enough losing streak.
    bool IsPlayerInLoseStreak(int playerNumber) const;

    /// Whether the player has ever scored with anything but a plain win.
    bool SpecialPointCheck(const GamePlayer& player) const;

    void handleEvent(const GameEvent& event) override;

private:
    struct scoreInfo {
        int totalScore = 0;
        int loseStreak = 0;
        int winStreak = 0;
        bool disconnected = false;
    };

    ScoreKeeper();

    void addPointBlock(const PointBlock& point);
    static void OnPointEarnedForPlayer(const GamePlayer& player, PointBlockType type);
    void Tally(const GamePlayer& player, scoreInfo& info, bool checkStreaks) const;
    scoreInfo InfoOf(GamePlayer* player) const;
    GamePlayer* PlayerNumbered(int playerNumber) const;

    std::vector<PointBlock> newPointBlocks;
    std::vector<PointBlock> historyPointBlocks;
    OrderedMap<Ref<GamePlayer>, scoreInfo> playerTotal;
};

}  // namespace brambleton
