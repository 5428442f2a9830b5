/*
 * Tests the challenge scoreboard by handing it players, finish times and coins directly. The order
 * matters: player data first, then ShowNewResult, then Show, after which the board tallies over
 * several frames and DrawingScore turns false at the end. The tests share the fixture's board
 * member, prepared with ten coins and no best times, and change what their case needs before
 * showing it. The last ones cover what surrounds the tally: the saved profile and the pop-up of a
 * row's players.
 */
#include "game/hud/scoreboards/challenge_scoreboard.h"

#include <regex>

#include "engine/audio/sound_recorder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller_monitor.h"
#include "game/input/input_event.h"
#include "game/input/keyboard_input.h"
#include "game/levelshare/players/user_info_popup.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/saves/profile/xml_saver.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class ChallengeScoreboardTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        board = Template<ChallengeScoreboard>("hud/challenge_scoreboard").Instantiate();
        RunFrames();
        board->TotalCoins = 10;
        // Zero stands for no best yet, which the board shows as dashes.
        board->SetBestTimes(0, 0);
        board->setupScoreboard();
        board->ResetRound();
    }

    /// Two players, who finish after 10 s and 20 s with 3 and 4 coins.
    void RunOfTwo() {
        board->SetPlayerCharacter(1, Animals::FOX);
        board->SetPlayerCharacter(2, Animals::HORSE);
        board->SetPlayerEndTime(1, 10);
        board->SetPlayerEndTime(2, 20);
        board->SetPlayerCoins(1, 3);
        board->SetPlayerCoins(2, 4);
        // 20 is the later finish and 30 the sum of both, which fits the average of 30 / 2 = 15
        // that the tally ends on.
        board->ShowNewResult(20, 30);
        board->Show(true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible(); }));
    }

    bool FaceShown(int player) const {
        return board->GetObject()
            .FindChild("Sheet/Result/Chart/Bar" + std::to_string(player) + "/Face")
            ->Find<UiImage>()
            ->IsEnabled();
    }
    std::string Text(std::string_view path) const { return board->GetObject().FindChild(path)->Find<Label>()->Text(); }

    Ref<ChallengeScoreboard> board;
};

TEST_F(ChallengeScoreboardTest, TallyBringsEachPlayerInAtTheirShareOfTheAverage) {
    SoundRecorder sounds;
    RunOfTwo();
    EXPECT_EQ(board->AverageRoundTime, 15);
    // The clock runs at 10 round seconds a second: the fox, at half the run, comes in at 7.5 s.
    RunSeconds(0.7);
    // The fox is due at 10 / 20 of the average, 7.5. The clock stands at about 7 here and at 8
    // after the next 0.1 s. The horse is due at 20 / 20 of it, 15, which is the end of the run.
    EXPECT_FALSE(FaceShown(1));
    RunSeconds(0.1);
    EXPECT_TRUE(FaceShown(1));
    EXPECT_FALSE(FaceShown(2));
    const Object& line = board->GetObject().FindChild("Sheet/Result/Chart/Average").Get()[0];
    // The chart spans 340 units from -170, with the slowest finish at the top. An average of 15
    // against 20 is 0.75 of that, so the line stands at -170 + 255 = 85.
    EXPECT_NEAR(line.LocalPosition().y, -170 + 340 * 0.75, 0.01);

    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    EXPECT_TRUE(FaceShown(2)) << "shown as the clock reaches the average";
    EXPECT_EQ(Text("Sheet/Result/Clock/Time"), HighscoreDisplayEntry::GetTimeString(15));
    EXPECT_EQ(Text("Sheet/Result/Coins/Count"), "7");
    EXPECT_EQ(board->BestTime(), 15) << "a group's best is its average, as the leaderboard keeps it";
    EXPECT_EQ(board->BestCoinTime(), 0) << "not every coin";
    // One sound for each of the 3 + 4 coins.
    EXPECT_EQ(sounds.TimesPosted("UI_Ingame_ChallengeMode_Scoreboard_CountCoin"), 7);
    EXPECT_EQ(sounds.TimesPosted("UI_Ingame_ChallengeMode_Failed"), 0);
    RunSeconds(1.5);
    Screenshot("challenge_scoreboard");
}

TEST_F(ChallengeScoreboardTest, AcceptSkipsToTheEndOfTheTally) {
    RunOfTwo();
    // The clock alone needs 1.5 s to reach 15, so a tally that is over within these few frames was
    // ended by the key.
    RunFrames(3);
    InputEvent accept(1, InputKey::Accept, true, true);
    board->ReceiveEvent(accept);
    RunFrames(3);
    EXPECT_FALSE(board->DrawingScore);
    EXPECT_TRUE(FaceShown(1) && FaceShown(2));
    EXPECT_EQ(Text("Sheet/Result/Coins/Count"), "7");
}

TEST_F(ChallengeScoreboardTest, ALevelWithoutCoinsHasNoCoinsToCollectAndNoBestWithThem) {
    const ExpectedLog allCollected("All coins collected!", ExpectedLog::Need::Maybe);
    // With no coins in the level, the share taken would be 0 / 0, and 0 taken equals 0 present.
    // The bar must still read 0, and the run must not count as one with every coin.
    board->TotalCoins = 0;
    board->SetPlayerCharacter(1, Animals::FOX);
    board->SetPlayerEndTime(1, 10);
    board->ShowNewResult(10, 10);
    board->Show(true);
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible(); }));
    RunFrames(3);
    InputEvent accept(1, InputKey::Accept, true, true);
    board->ReceiveEvent(accept);
    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    EXPECT_EQ(board->GetObject().FindChild("Sheet/Result/Coins/Bar/Fill")->Find<UiImage>()->fillAmount, 0);
    EXPECT_EQ(allCollected.Count(), 0) << "no coin was taken";
    EXPECT_EQ(board->BestTime(), 10);
    EXPECT_EQ(board->BestCoinTime(), 0);
    EXPECT_FALSE(board->GetObject().FindChild("Sheet/Result/BestCoins")->IsActive()) << "no best with every coin";
    EXPECT_FALSE(board->GetObject().FindChild("Sheet/Result/Coins/Icon")->IsActive());
    RunSeconds(1.5);
    Screenshot("challenge_scoreboard_without_coins");
}

TEST_F(ChallengeScoreboardTest, TakingEveryCoinGivesTheBestWithThem) {
    const ExpectedLog allCollected("All coins collected!");
    // Exactly the 3 + 4 coins that the two players bring, so the average of 15 also becomes the
    // best with every coin.
    board->TotalCoins = 7;
    RunOfTwo();
    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    EXPECT_EQ(board->BestCoinTime(), 15);
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Result/BestCoins")->IsActive());
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Result/Coins/Icon")->IsActive());
    EXPECT_EQ(Text("Sheet/Result/BestCoins/Time"), HighscoreDisplayEntry::GetTimeString(15));
}

TEST_F(ChallengeScoreboardTest, ADeadPlayerFailsTheRunAndBringsNoCoins) {
    SoundRecorder sounds;
    board->SetPlayerCharacter(1, Animals::SHEEP);
    board->SetPlayerCoins(1, 5);
    board->SetPlayerDisconnected(1, true);  // Before finishing, so not alive.
    board->ShowNewResult(30, 30);
    board->Show(true);
    // Both conditions belong in one wait: a DrawingScore that is still false before the board
    // appears must not end it.
    ASSERT_TRUE(WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }));
    EXPECT_FALSE(board->RunWasSuccessful());
    // The five coins set above drop out of the count because their player never finished.
    EXPECT_EQ(board->CountCoins(), 0);
    EXPECT_EQ(sounds.TimesPosted("UI_Ingame_ChallengeMode_Failed"), 1);
    EXPECT_EQ(board->BestTime(), 0);
    EXPECT_EQ(Text("Sheet/Result/Best/Time"), "--:--.--");
    board->Hide(false, false);
    EXPECT_EQ(board->GetPlayer(1).Animal, Animals::NONE) << "the leaver's slot is emptied";
}

// The round controller counts the coins; the board that shows them leaves the profile alone.
TEST_F(ChallengeScoreboardTest, ShowingAResultWritesNothingToTheProfile) {
    // The one player on this machine is the session's second, and brings coins.
    const Ref<KeyboardInput> keyboard = GameState::GetInstance().Keyboard;
    ControllerMonitor::Instance().SetMainMenuController(keyboard);
    WorkerThreadManager::Instance().Initialize();
    StatTracker::Instance().LoadGameForMainUser();
    const Ref<LobbyPlayer> lobby = Object::Create("Lobby Player")->Add<LobbyPlayer>();
    lobby->networkNumber = 2;
    PlayerManager::GetInstance().AddPlayer(keyboard)->SetAssociatedLobbyPlayer(lobby);
    // A reference, so each call of withoutDate below writes out the profile as it is at that
    // moment. The save date is cut out because it can differ while everything else is the same.
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    const auto withoutDate = [&] {
        return std::regex_replace(XMLSaver::GetSaveText(save), std::regex(R"( lastSaveDate="[^"]*")"), "");
    };
    const std::string before = withoutDate();

    RunOfTwo();
    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    // Leaves time for a write that would come only after the tally.
    RunSeconds(1);
    EXPECT_EQ(withoutDate(), before);
}

/// The players of one best-times row on this device's platform, one of them named twice.
const std::vector<UserInfoPopup::UserInfo> RowUsers = {
    {.username = "Wren", .GSID = "gs-1", .platform = SocialPlatform::Android},
    {.username = "Moss", .GSID = "gs-2", .platform = SocialPlatform::Android},
    {.username = "Wren", .GSID = "gs-1", .platform = SocialPlatform::Android}};

TEST_F(ChallengeScoreboardTest, ARowsPlayersPopUpOverTheBoardUntilItHides) {
    RunOfTwo();
    ASSERT_TRUE(WaitUntil([&] { return !board->DrawingScore; }));
    board->PopupNameOptions(RowUsers);
    RunFrames(2);
    // This Ref is kept past Hide on purpose: it turns false once the pop-up is destroyed, which
    // the last check relies on.
    const Ref<UserInfoPopup> popup = board->FindInChildren<UserInfoPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetObject().Parent(), &board->FindInChildren<Canvas>()->GetObject());
    EXPECT_TRUE(popup->GetObject().IsActive());
    // Three entries give two rows, because both entries for Wren carry the same name and GSID.
    EXPECT_EQ(popup->AddedButtons().size(), 2u) << "a profile row for each player, and nothing about levels";
    Screenshot("challenge_scoreboard_user_popup");

    board->Hide(false, false);
    RunFrames();
    EXPECT_FALSE(popup) << "hiding the board closes it";
}

TEST_F(ChallengeScoreboardTest, WithoutACanvasNoPopUpIsMade) {
    // The canvas must be gone at once, since PopupNameOptions looks for it before another frame
    // runs.
    board->Find<Canvas>()->DestroyComponentNow();
    const ExpectedLog error("PopupNameOptions: No Canvas element found...");
    board->PopupNameOptions(RowUsers);
    RunFrames();
    EXPECT_EQ(error.Count(), 1);
    // Inactive objects are searched too, so a pop-up that was made but left hidden would also be
    // found.
    EXPECT_FALSE(board->FindInChildren<UserInfoPopup>(Inactive::Include));
}

}  // namespace
}  // namespace brambleton
