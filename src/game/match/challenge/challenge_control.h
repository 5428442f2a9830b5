#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/core/types/played_snapshot_info.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/status/player_status_display.h"
#include "game/match/game_control.h"

namespace brambleton {

class CoinStatusDisplay;
class GameSparksQuery;
class countDownStart;
class DigitalClock;
class ReadyMessage;
class SuicideNote;

/// Challenge mode: the players run one level against a shared clock, as often as they like. There are no pieces to
/// place; `PLACE` is only the short reset between attempts.
///
/// Each attempt holds the characters at the start until someone presses Accept, counts down (or, alone, waits a
/// moment), times the run, and ends once everybody is at the goal or dead. Then the host either starts again at once,
/// when anyone asked to retry, or shows the result on the board. The host decides; clients follow its calls. The
/// bodies lie beside this header, by topic.
class ChallengeControl : public GameControl, public ILeaderboardRelay {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    bool IsBookShown() const;
    bool EverSucceeded() const { return everSucceeded; }
    bool WaitingForCharacters() const { return waitingForCharacters; }
    bool RunStarted() const { return runStarted; }
    bool CountingDown() const { return countingDown; }
    float RunTime() const { return runTime; }

    /// Host: the sum of the players' times when the last attempt ended.
    float CumulativeTime() const { return cumulativeTime; }

    /// The host's board closes: every peer goes on to the next attempt.
    void RpcHideScoreboard();

    /// Host: the leaderboard that the back end answered, for the clients' boards.
    void CallRpcPassLeaderboardData(const std::string& noCoinsListJson, const std::string& allCoinsListJson,
                                    const std::string& metadataJson) override;
    void RpcPassLeaderboardData(const std::string& noCoinsListJson, const std::string& allCoinsListJson,
                                const std::string& metadataJson);

private:
    using SlotState = StatusSlot::SlotState;

    void ChangeListener(bool adding) override;
    void sendEndAnalytics() override;

    // ---- The set-up and the reset between attempts: challenge_control.cpp
    void SetupStart(GameMode mode) override;
    void CreateOverlays();
    template <class Overlay>
    Ref<Overlay> CreateOverlay(const Template<Overlay>& overlay) const;
    void SetUpPlayers();
    void DoStart() override;
    void ToPlaceMode() override;
    void DoPlaceMode() override;
    void AfterAPhysicsStep() override;
    void AfterScoreBoard() override;
    void CleanUpSceneForLoad() override;
    void OnPlayerRemoved(int networkNumber);
    void RpcSetSlotStatus(int playerNetworkNumber, SlotState newState);

    // ---- The attempt: challenge_control_run.cpp
    void ToPlayMode() override;
    Routine waitForCharacters();
    void DoPlayMode() override;
    void HoldAtStart();
    void AskToStart();
    void FadeClockTo(Color color, float seconds);
    void SetResult(int networkNumber, bool alive, int coins);
    void CreditCoins() const;
    void CountCharacters();
    void EndAttempt();
    void KickIdlePlayers() const;
    void zoomIn();
    void zoomOut();

    // ---- Starting a run: challenge_control_start.cpp
    void OnPlayerReadyToStart();
    void RpcTriggerStartCountdown(int countdownTime);
    Routine waitForCountdown(int countdownTime, float buffer);
    void TriggerSinglePlayerStart();
    Routine waitForSinglePlayerStart(float delay);
    void startRun(bool singlePlayer);
    void RpcResyncRunTime(float hostRunTime);

    // ---- Retries and results: challenge_control_results.cpp
    void OnRetryWish(int networkNumber);
    void RpcTriggerRetry();
    void RpcShowScoreboard(float roundTime, float sumOfTimes, bool success);
    void NotifyChallengeAttempt(bool success, int secondsInLevel);

    // ---- What the back end knows of the level: challenge_control_records.cpp
    void StartLevelInfoQueries();
    void OnLevelInfoAnswer();

    // Set on the template.
    float CameraResetSpeed = 0;
    float CameraResetZoomSpeed = 0;
    int OnlineCountdownTime = 3;
    float HostResyncInterval = 1;        ///< Seconds.
    float singlePlayerDelayTime = 0.2f;  ///< Seconds.
    Color FailColor{0.8667f, 0.549f, 0.549f, 1.0f};

    Template<DigitalClock> DigitalClockTemplate;
    Template<ReadyMessage> ReadyMessageTemplate;
    Template<ChallengeScoreboard> ScoreboardTemplate;
    Template<countDownStart> CountDownStartTemplate;
    Template<PlayerStatusDisplay> statusDisplayTemplate;
    Template<CoinStatusDisplay> coinDisplayTemplate;
    Template<SuicideNote> RetryMessageTemplate;

    Ref<DigitalClock> digitalClockInstance;
    Ref<ReadyMessage> readyMessageInstance;
    Ref<ChallengeScoreboard> scoreboardInstance;
    Ref<countDownStart> countDownStartInstance;
    Ref<PlayerStatusDisplay> statusDisplayInstance;
    Ref<CoinStatusDisplay> coinDisplayInstance;
    Ref<SuicideNote> retryMessageInstance;

    // The attempt. Seconds are unscaled.
    bool waitingForCharacters = false;
    float runTime = 0;
    float cumulativeTime = 0;
    bool runStarted = false;
    bool countingDown = false;
    bool runFailed = false;
    float lastResync = 0;
    bool startAsked = false;  ///< Host: a ready message has been taken for this attempt.
    std::vector<Ref<GamePlayer>> DyingCharacters;
    bool AttachmentsCheckedOnce = false;
    float PlaceModeDelay = 0;
    bool everSucceeded = false;
    std::map<int, float> playerEndTimes;  ///< By network number.
    std::map<int, float> playerDieTimes;
    std::map<int, int> coinsAtGoal;  ///< By network number, for those who reached it.

    /// What the main user thinks of the level, gathered for the board at set-up.
    struct LevelInformation {
        PlayedSnapshotInfo snapshotInfo;
        int levelRating = 0;
        int userRating = 0;
        bool isFavourite = false;
        bool isFlagged = false;
        bool gotRating = false;
        bool gotReport = false;
    };
    LevelInformation levelInformation;
    std::shared_ptr<GameSparksQuery> ratingQuery;
    std::shared_ptr<GameSparksQuery> reportQuery;

    // What the last count pass saw.
    int atGoal = 0;
    int deadCount = 0;
};

}  // namespace brambleton
