#pragma once

#include <array>
#include <deque>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/core/types/point_block_type.h"
#include "game/match/game_control.h"

namespace brambleton {

class BlockGroup;
class DigitalClock;
class GraphScoreBoard;
class LastTurnMessage;
class PartyBox;
class PartyPickCursor;
class PiecePlacementCursor;
class PlacementEndingMessage;
class ReadyMessage;
class RunTimer;
class ScoreKeeper;
class ScorecardPopupMessage;
class SuddenDeathMessage;
class SuicideNote;
class WinMessage;

/// The round controller of the party and creative modes: rounds of placing and running until somebody has enough
/// points. In party mode each round's pieces come out of the party box; in creative mode out of the book.
///
/// The host decides: it counts the placements that it relays, awards the points and chooses each phase. Every peer
/// keeps its own copy of the counts, fed by the same messages. The bodies lie beside this header, by topic.
class VersusControl : public GameControl {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    Ref<brambleton::PartyBox> PartyBox() const { return partyBoxInstance; }
    bool PartyBoxStillActive() const override;
    Ref<Object> PartyBoxObject() const override;
    void HoldUpPlacePhase(bool holding) override { objectsHoldingUpPlacePhase += holding ? 1 : -1; }
    int PlacePhaseHolds() const { return objectsHoldingUpPlacePhase; }

    /// Whether anybody has a placement left in this round.
    bool playersLeftToPlace() const;

    // The score. Totals of players who are in the queue.

    /// What it takes to win; in the very last round no more than the leader has.
    int maxScore() const;
    int currentWinningScore() const;

    /// Indexed by network number minus one.
    std::vector<int> Scores() const;

    /// 1 for the leaders; players level on points share a rank.
    int GetRank(int networkNumber) const;

    // The run clock

    bool IsRunClockTripped() const override;

    /// Once, when the clock of a run reaches its limit.
    void OnRunTimerLimitReached();

    // What a placement stands at, on this peer.
    int PlacementsLeft(int networkNumber) const;
    float PlacementTimeLeft() const { return placementTimer; }
    bool PlacementCursorsOut() const { return placeStarted; }
    const std::string& StartPositions() const { return RandomStartPositionString; }

private:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;
    void OnUpdate() override;
    void ChangeListener(bool adding) override;

    // ---- The match set-up: versus_control_setup.cpp
    void SetupStart(GameMode mode) override;
    void DoStart() override;
    void PeekAtScoreboard();
    void SetUpScoreboardLines();
    void CreateOverlays();
    void ShowLevelNameOnScoreboard();
    Routine WaitForPreGameEvents(Action onFinish);
    void OnFinishSetupStart();
    void ShuffleStartPosition();

    // ---- The placement: versus_control_placement.cpp
    void ToPlaceMode() override;
    void DoPlaceMode() override;
    void HandOutCreativePieces(int placements);
    /// In the last rounds of a match limited by time, no longer than `lastRoundsPlaceTime`.
    void SetPlacementClock(float seconds);
    void ComputeGameIntensity();
    void SetupPlacementCursors();
    void RpcSetupPlacementCursors(bool waitForForcedPieces);
    void RpcShowPlacementWarning(float time, bool showText);
    void RpcSendPlacementTimerDone();
    void RpcRemoveUnplacedObjects();
    bool AreAllPiecesReady() const;
    void TryToStartRun();
    Routine ChangeToPlayPhaseDelayed();
    /// Gives a piece that landed after the run began what the others got as it began: their colliders for the run.
    Routine ReadyForTheRun(Ref<Placeable> piece);
    static void SendSkippedPlacement(int networkNumber);
    void BringOutCursor(GamePlayer& player, Vec3 position);

    // ---- The party box of each round, and the pieces dealt without it: versus_control_party_box.cpp
    void SetupPartyBoxForRound(bool doChoosePieces);
    /// Sets the box to deal by how the last run went and how full the level is.
    void AimPartyBoxAtLastRun(brambleton::PartyBox& box, int players);
    void CountLastRun();
    void showPartyBox();
    void RpcShowPartyBox();
    void ForceSelectRandomBlocks();
    Routine DelayRpcForceSelectRandomBlocks();
    void RpcForceSelectRandomBlocks();
    void RpcForceSpawnPiece(int networkNumber, int pickableIndex, bool isTwitchItem);
    void RpcForceSpawnVariantPiece(int networkNumber, int basePickableIndex, int variantIndex, bool isTwitchItem);
    void SignalForcedPieceSpawned(int networkNumber) const;
    void OnForcedPieceSpawned(int networkNumber);
    Routine HostWaitToSetupPlacementCursors(std::set<int> dealtTo, bool anyDealtNothing);
    Routine WaitForForcedPiecesAndSetupCursors();
    void AddPartyBoxDebugLine(std::string line);

    // ---- Events and input: versus_control_handlers.cpp
    void OnPlacementCounted(int playerNumber, int pieceID, bool resetPosition);
    void OnRemainingPlacementsChanged(int playerNumber);
    void OnPlacementSkipped(int playerNumber);
    void OnPlayerRemoved(int networkNumber);
    void OnPartyCursorSpawned(PartyPickCursor& cursor) const;
    void PassHotSeatTurn(bool restartTimer);
    void StopTracking(Cursor& cursor) const;
    bool PassesHotSeatFilter(const InputEvent& event) const;
    int* PlacementsOf(int networkNumber);

    // ---- The run and its points: versus_control_run.cpp
    void ToPlayMode() override;
    void DoPlayMode() override;
    Routine waitForCharacters();
    void CheckAgonyTimeLimit();
    void RpcRunTimerHit();
    void RpcTriggerAgonyRunTimer(float time);
    void RpcIncrementCharacterSuccess(int characterSpriteNumber);
    void RpcIncrementCharacterWins(int characterSpriteNumber);
    void RpcBackToBasicAchievement(int networkNumber);

    /// How a run stands: the players in it, those at the goal and those who have failed.
    struct RunCount {
        int players = 0;
        int succeeded = 0;
        int failed = 0;

        bool Over() const { return succeeded + failed == players; }
    };
    void ResetForRun();
    void LetGo();
    void Go();
    void ShowRunClock();
    Object* GoalReachedBy(const Character& character) const;
    RunCount WatchCharacters();
    void EnterWinOrder(GamePlayer& player);
    void CountDownArrival();
    void EndRun(const RunCount& count);
    static bool Award(PointBlockType type, const GamePlayer& player, bool addImmediate);
    void AwardRun(const RunCount& count);
    void AwardLoneRun();
    void KickIdlePlayers() const;

    // ---- The scoreboard and the choice after a run: versus_control_scoreboard.cpp
    void ShowScoreboard() override;
    void AfterScoreBoard() override;
    void resetTurnOrders() override;
    void ChoosePostPlayPhase();
    Routine AfterScoreBoardRoutine();
    void RpcShowScoreboard(float showScoreTime, bool checkStreaks, bool clearPoints);
    void RpcShowScorecardMessage(bool allWin, bool noWin, bool anyPoints, bool coinPoints, bool racePoints);

    /// What the popup after a run chooses its remark from.
    struct Scorecard {
        bool AllWin = false;
        bool NoWin = false;
        bool PointsAwarded = false;
        bool coinPoints = false;
        bool racePoints = false;
    };
    void ShowScorecard(const Scorecard& card);
    void RpcShowLastTurnMessage(int numberRemaining);
    void RpcHideLastTurnMessage();

    // ---- Sudden death and the end of the match: versus_control_sudden_death.cpp
    void ToSuddenDeath() override;
    void DoSuddenDeath() override;
    void SetupEnd() override;
    void DoEnd() override;
    void sendEndAnalytics() override;
    void DrawDebug() override;
    void CleanUpSceneForLoad() override;
    Routine resetPlayerCharacter(Ref<Character> character);
    void RpcSetCountdown(float time);
    void RpcSetWinner(Object* winnerObject);
    Routine waitForWinnerSet();
    bool IsContender(GamePlayer* player) const;
    void WatchContenders();
    void ShowSuddenDeathMessage(bool isTimer);
    Vec3 RoomAtTheStart(const Character& character) const;

    // ---- Hot-seat turns and the timed sudden death: versus_control_hot_seat.cpp
    /// The players of one pad take turns.
    static bool UsingHotSeat();
    void ToTimedSuddenDeath();
    void DoTimedSuddenDeath();
    void ToHotSeatTurn();
    void DoHotSeatTurn();
    void ScoreHotSeatRound();
    void PlaceSpectator(GamePlayer& player, const GamePlayer* onTurn) const;

    // The overlays, made from these at the set-up under the UI camera.
    Template<GraphScoreBoard> GraphScoreBoardTemplate;
    Template<ReadyMessage> ReadyMessageTemplate;
    Template<SuddenDeathMessage> SuddenDeathMessageTemplate;
    Template<PlacementEndingMessage> PlacementEndingMessageTemplate;
    Template<WinMessage> WinMessageTemplate;
    Template<brambleton::PartyBox> PartyBoxTemplate;  ///< Party mode only.
    Template<DigitalClock> DigitalClockTemplate;
    Template<LastTurnMessage> LastTurnTemplate;
    Template<ScorecardPopupMessage> ScorecardMessageTemplate;
    Template<SuicideNote> SuicideNoteTemplate;

    // Seconds.
    float ShowScoreTime = 0;  ///< The scoreboard after a run.
    float WaitTime = 0;       ///< The ready pause before a run or a sudden death.
    float turnMessageTime = 0;

    // How the party box aims at the next round's difficulty. The weights are scaled to sum to 1 at the start.
    float blockDifficultyWeight = 0.5f;
    float deathDifficultyWeight = 0.5f;
    int MaxLoseStreak = 3;  ///< From this many runs without a winner on, the box comes to the rescue.
    Ref<BlockGroup> forceStartHazard;
    Ref<BlockGroup> forceTeleporter;
    Ref<BlockGroup> forceHoney;

    // Seconds, unscaled.
    float scoreTimer = 0;  ///< Holds the placement and the peek while above 0.
    float readyTimer = 0;
    float levelTimer = 0;  ///< Time in the level, pauses left out.
    float countdownTimer = 0;
    float turnMessageTimer = 0;  ///< Holds a sudden death while above 0.
    float placementTimer = 0;    ///< What is left.
    float scoreboardCooldown = 0;
    float scoreboardHeld = 0;
    bool showingPlacementWarning = false;
    bool piecesRemoved = false;  ///< Once per expiry.
    int lastToBuild = 0;         ///< Hot seat: the turn order of the player whose turn it is.
    bool awardPoints = false;

    // The last rounds.
    bool lastRoundsMode = false;
    int lastRoundsToGo = 3;
    bool lastRoundsTimer = false;
    float lastRoundsTimeLimit = 0;
    float lastRoundsPlaceTime = 30;   ///< The longest placement then, in a match limited by time.
    float minLastRoundsRunTime = 60;  ///< What a run is reckoned to take, when runs have no limit.

    bool IsSecondBox = false;  ///< The next box of this round is an extra one.
    float spectatorVerticalOffset = 0.3f;

    Ref<GraphScoreBoard> graphScoreBoardInstance;
    Ref<ReadyMessage> readyMessageInstance;
    Ref<SuddenDeathMessage> suddenDeathMessageInstance;
    Ref<PlacementEndingMessage> placementEndingMessageInstance;
    Ref<WinMessage> winMessageInstance;
    Ref<brambleton::PartyBox> partyBoxInstance;
    Ref<DigitalClock> digitalClockInstance;
    Ref<LastTurnMessage> lastTurnInstance;
    Ref<ScorecardPopupMessage> scorecardMessageInstance;
    Ref<SuicideNote> suicideNoteInstance;
    ScoreKeeper* scorekeeperInstance = nullptr;
    Ref<RunTimer> runTimer;

    // The run.
    float runTime = 0;
    float fastestTime = std::numeric_limits<float>::infinity();
    std::array<Ref<GamePlayer>, 4> winOrder;
    std::deque<Ref<GamePlayer>> WinnerQueue;  ///< The contenders of a timed sudden death.
    int lastWinner = -1;
    bool runStarted = false;

    // The placement.
    bool placeStarted = false;                 ///< The cursors are out; never while a box is open.
    std::array<int, 4> RemainingPlacements{};  ///< By network number minus one.
    int remainingPartyBoxes = 1;
    std::vector<Ref<Placeable>> PlacedThisRound;
    int objectsHoldingUpPlacePhase = 0;

    // Synchronised.
    bool waitingForCharacters = false;
    bool skipTurnMessage = false;
    std::string RandomStartPositionString = "1234";  ///< By turn order: each player's start, from 1.

    float GameIntensityLevel = 0;  ///< Near 1 as the match nears its end. It drives the music.
    float CurrenTargetDifficulty = 0;
    bool ChangingToPlayPhase = false;
    bool levelStartAnnounced = false;

    // Host: what it has asked all peers to do, and has not yet done itself.
    bool boxRequested = false;
    bool removalRequested = false;
    float forcePlacePhaseContinueTime = 10;  ///< Seconds that pieces may take to settle after the last placement.
    float forcePlacePhaseContinueTimer = 0;
    std::set<int> forcedPieceSpawns;  ///< Host: network numbers whose dealt piece has arrived.
    bool DebugPartyBox = false;
    std::vector<std::string> partyboxDebugInfo;
    bool wasShowingScore = false;
    bool winnerBonusGiven = false;    ///< Once per match on each peer.
    bool leavingMatch = false;        ///< The sudden death ran out of contenders.
    bool hotSeatRoundScored = false;  ///< Until the scoreboard takes over.

    // The agony of a run that drags on.
    float AgonyTimeLimitTimer = 0;
    bool AgonoyTimerLimitTriggered = false;
    bool AgonyFinalCountDownStarted = false;

    /// Which dealing and which placement cursors this peer is still waiting for.
    int forcedPieceDeal = 0;
    int cursorSetupRound = 0;
};

}  // namespace brambleton
