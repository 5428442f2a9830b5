#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"
#include "game/core/types/animals.h"
#include "game/hud/scoreboards/base_scoreboard.h"
#include "game/hud/scoreboards/leaderboard_metadata.h"
#include "game/input/input_receiver.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

class Camera;
class CanvasGroup;
class IRoundControl;
class GamePlayer;
class HighscoreDisplayEntry;
class Label;
class PickCursor;
class CopyCodeButton;
class FavouriteButton;
class FlagButton;
class RetryButton;
class ScoreboardReportDialog;
class TreehouseButton;
class UGCNameTag;
class VoteButton;
class UiElementAnimation;
class UiImage;
struct ChallengeTimeData;
struct PlayedSnapshotInfo;

/// What the challenge board needs of the round controller above it, to hand the host's leaderboard to the clients.
class ILeaderboardRelay {
public:
    virtual void CallRpcPassLeaderboardData(const std::string& noCoinsListJson, const std::string& allCoinsListJson,
                                            const std::string& metadataJson) = 0;

protected:
    ~ILeaderboardRelay() = default;
};

/// The board after each challenge run: a clock that counts up to the group's average time while each player's face
/// and time bar come in, the surviving players' coins counted into a bar, the best times, and the level's title and
/// rating. Local players get cursors on it for its buttons. Players are network numbers; slot i is player i + 1's.
class ChallengeScoreboard : public BaseScoreboard, public InputReceiver {
public:
    enum class NewRecordType {
        NONE,
        PERSONALBESTBOTH,
        PERSONALBESTALLCOIN,
        PERSONALBESTFASTEST,
        WORLDRECORDBOTH,
        WORLDRECORDALLCOIN,
        WORLDRECORDFASTEST
    };

    struct ChallengePlayer {
        Animals Animal = Animals::NONE;  ///< `NONE` for an empty slot.
        bool Alive = true;
        int Coins = 0;
        float EndTime = 0;  ///< Seconds from the start when the player finished; 0 for none.
        bool Showing = false;
        Image LiveSprite;
        Image DeadSprite;
        std::string GSID;
        bool Disconnected = false;
        bool Present() const { return Animal != Animals::NONE; }
    };

    using LeaderboardMetadata = brambleton::LeaderboardMetadata;

    static constexpr int Slots = 4;

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& e) override;
    void handleEvent(const GameEvent& e) override;
    void ChangeListener(bool adding) override;

    void SetPlayerCharacter(int playerNum, Animals character);
    void SetPlayerAlive(int playerNum, bool alive);
    void SetPlayerCoins(int playerNum, int coins);
    void SetPlayerEndTime(int playerNum, float time);
    void SetPlayerGSID(int playerNum, const std::string& GSID);
    void SetPlayerDisconnected(int playerNum, bool disconnected);
    /// A copy of player `number`'s slot.
    ChallengePlayer GetPlayer(int number) const { return players.at(number - 1); }
    void AddCursorForPlayer(const GamePlayer& gamePlayer);
    void SetShowingOnHost(bool onHost);
    void SetBestTimes(float fastestTime, float fastestTimeAllCoins);
    void SetLevelInfo(const PlayedSnapshotInfo& info);
    void SetLevelData(bool hasCode, int levelRating, int userRating, bool favourite, bool flagged);
    void setupScoreboard();
    /// Before a run.
    void ResetRound();
    void ShowNewResult(float roundTime, float sumOfTimes);
    void ShowLoadingIndicator(bool onOff);
    bool RunWasSuccessful() const;
    int CountCoins() const;

    void Show(bool GameShowing) override { BaseScoreboard::Show(GameShowing); }
    void Hide(bool afterTally, bool allLocal) override;

    /// Opens the pop-up of what can be done about the players of a leaderboard row, over the board.
    void PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>& users);

    // The leaderboard.

    /// Host: the back-end ids of the players on the board, sorted, so that a group is the same whoever holds which
    /// slot. On a client: none.
    std::vector<std::string> CollectPlayerIds() const;
    /// Host: submits the group's average time of a level with a code, or keeps it for later while the back end is
    /// away. `noUpdate` asks for the leaderboard without keeping the time.
    void UploadRoundTime(float averageTime, bool noUpdate);
    /// The host's answer, as its three texts; read only by a client that waits for it.
    void OnReceiveLeaderboardDataFromHost(const std::string& noCoinsListJson, const std::string& allCoinsListJson,
                                          const std::string& metadataJson);
    void PopulateScoreboard(const std::vector<ChallengeTimeData>& noCoinsList,
                            const std::vector<ChallengeTimeData>& allCoinsList, const LeaderboardMetadata& metadata);
    /// The banner to play, and the colours of the best times, from the metadata's flags.
    void SetWorldRecord(const LeaderboardMetadata& metadata);
    /// Both lists non-empty, and each id of `a` the same at its place in `b`.
    static bool ComparePlayerIDs(const std::vector<std::string>& a, const std::vector<std::string>& b);
    bool WaitingForHostData() const { return waitingForHostData; }

    // The buttons.

    void CastVote(VoteButton& button);
    void OnClickReport();
    void OnClickReportDialogBack() { ShowReportDialog(false); }
    void ShowReportDialog(bool onOff);
    void SetFlaggedState(bool flagged);
    void OnClickChallengeTwitterShare();
    void OnClickChallengeRedditShare();
    void ShareSnapshotCodeOnTwitter(const std::string& snapshotName, const std::string& code,
                                    const std::string& imageURL);
    void ShareSnapshotCodeOnReddit(const std::string& snapshotName, const std::string& code,
                                   const std::string& imageURL);
    /// The words of a share, without the picture's link.
    std::string ShareMessage(const std::string& code, bool blankAfterFirstPart) const;

    float TotalCoins = 0;
    Ref<Camera> UICamera;
    Ref<IRoundControl> challengeController;
    NewRecordType TriggerNewRecordAnimation = NewRecordType::NONE;

    float TotalRoundTime = 0;
    float AverageRoundTime = 0;
    float BestTime() const { return bestTime; }
    float BestCoinTime() const { return bestCoinTime; }
    const std::vector<Ref<PickCursor>>& Cursors() const { return cursors; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void KeepCameraSized(PickCursor& cursor) const;
    ChallengePlayer* Slot(int playerNum);
    int PresentCount() const;

    Routine showResult();
    Routine FillBar(Ref<UiImage> bar, float target);
    Routine FillCoinBar(float target);
    Routine FillAverageLine();
    Routine FadeInLeaderboard();
    void uploadRoundTime(const std::vector<std::string>& playerIds, float averageTime, bool allCoins, bool noUpdate);
    struct Submission {
        std::string code;
        std::vector<std::string> playerIds;
        float time = 0;  ///< Seconds.
        bool allCoins = false;
        bool noUpdate = false;
    };
    void OnRoundTimeAnswered(const GameSparksQuery& query, const Submission& sent);
    void PopulateScores(const std::vector<Ref<HighscoreDisplayEntry>>& timeEntries,
                        const std::vector<ChallengeTimeData>& timesList, bool newPersonalBest,
                        int personalScoreIndex) const;
    void ShowLeaderboardError(bool connectionFailed);
    void ShowRecordTerm(const std::string& term);
    void ShowTime(Label& label, float time) const;
    void PlaceCursors();

    float TimerSpeedMultiplier = 10;  ///< Round seconds a real second, before the tally is held to its bounds.
    float MaxTimerTime = 5;           ///< Seconds.
    float MinTimerTime = 1;
    float TimePerCoin = 0.1f;
    float MaxCoinTime = 2;
    std::array<Ref<UiImage>, Slots> CharacterSprites;
    std::array<Ref<UiImage>, Slots> CharacterSpritesBG;
    Ref<Label> LevelTitle;
    Ref<Label> LevelCode;
    Ref<Label> NewRecordText;
    Ref<Label> AverageText;
    Ref<UGCNameTag> authorNameTag;
    Ref<UiElementAnimation> NewRecordAnimator;
    Ref<Label> ResultClock;
    Ref<Label> BestTimeText;
    Ref<Label> BestTimeWithCoinsText;
    std::vector<Ref<Object>> CoinOnlyParts;  ///< Shown only on a level that has coins.
    Color ResultNormalColor{0.23f, 0.16f, 0.26f, 1};
    Color ResultFailureColor{0.9f, 0.22f, 0.23f, 1};
    Ref<Label> CoinCounter;
    Ref<Label> CoinMultiple;
    Ref<UiImage> CoinCounterFill;
    Ref<UiImage> CoinBackDrop;
    float CoinCounterFillSpeed = 1;
    Ref<Animator> CoinExplosion;
    Ref<RetryButton> Retry;
    Ref<TreehouseButton> Treehouse;
    Ref<VoteButton> UpVote;
    Ref<VoteButton> DownVote;
    Ref<FavouriteButton> Favourite;
    Ref<FlagButton> Flagged;
    Ref<CopyCodeButton> CopyCode;
    Ref<Object> VoteContainer;
    Ref<Object> ReportContainer;
    Ref<Object> leaderboardContainer;
    Ref<brambleton::CanvasGroup> leaderboardCointainerCanvasGroup;
    Ref<Object> leaderboardLoadSpinner;
    Ref<Label> ratingText;
    Ref<Object> mainButtonsContainer;
    Ref<Object> resultBoxContainer;
    Ref<Object> reportButtonsContainer;
    Ref<Object> reportBoxContainer;
    Ref<ScoreboardReportDialog> scoreboardReportDialog;
    Ref<Label> connectionFailedText;
    Ref<Label> genericErrorText;
    Color SelfHighlightColor{0.18f, 0.56f, 0.88f, 1};
    Color OtherPeopleColor{0.23f, 0.16f, 0.26f, 1};
    Color NewRecordColor{1, 0.79f, 0.24f, 1};
    Color NewPersonalBestColor{0.56f, 0.31f, 0.78f, 1};
    Ref<Object> fastestTimesAllCoinsContainer;
    std::vector<Ref<HighscoreDisplayEntry>> fastestTimeEntries;
    std::vector<Ref<HighscoreDisplayEntry>> fastestTimeAllCoinsEntries;
    Ref<UiImage> AverageLine;
    Ref<Object> Top;
    Ref<Object> Bottom;
    float AverageLineFillSpeed = 1;
    Curve EaseCurve;
    Ref<Label> PlayerTimesText;
    Ref<Object> OfflineMessage;
    Template<PickCursor> CursorTemplate;
    Bounds CursorBounds;
    Ref<Object> DefaultButton;          ///< Where the cursors start.
    float DefaultButtonMargin = 0.25f;  ///< Of the button's width, kept clear at each end by the first and last.
    Template<UserInfoPopup> userInfoPopupTemplate;
    Ref<UserInfoPopup> userInfoPopup;

    std::array<ChallengePlayer, Slots> players;
    std::vector<Ref<PickCursor>> cursors;
    bool skip = false;
    bool showingOnHost = false;
    float bestTime = 0;
    float bestCoinTime = 0;
    bool waitingForHostData = false;
    int userRating = 0;
    float averageLineStartFillAmount = 1;
    bool showingConnectionFailed = false;
    bool showingGenericError = false;
    std::string twitterComposePage;  ///< The address of the page that writes a post, up to its query.
    std::shared_ptr<GameSparksQuery> voteQuery;
    std::shared_ptr<GameSparksQuery> submitQuery;
    bool Paused = false;
    bool listening = false;
};

}  // namespace brambleton
