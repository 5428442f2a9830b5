/*
 * Presses the challenge scoreboard's buttons by calling OnAccept with a cursor, with no match
 * behind the board, and checks what each press leaves behind. Results are read from the board
 * itself, from events heard, from the save data, from addresses meant for a browser and from
 * expected log lines. SetUp makes a new board and cursor for each test, so level details and
 * report choices start from the template.
 */
#include "game/hud/scoreboards/scoreboard_buttons.h"

#include "engine/system/os/links.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/heard_events.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/scoreboard_report_dialog.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/expected_log.h"
#include "support/title_backdrop_playtest.h"

namespace brambleton {
namespace {

class ScoreboardButtonsTest : public TitleBackdropPlaytest {
protected:
    void SetUp() override {
        StartAtTheTitle();
        board = Template<ChallengeScoreboard>("hud/challenge_scoreboard").Instantiate();
        cursor = Template<PickCursor>("cursors/pick_cursor").Instantiate();
        RunFrames();
    }

    // Paths start at the board's root object. The found child is used at once, so a path has to
    // match the template's object names exactly.
    template <class T>
    Ref<T> Button(std::string_view path) const {
        return board->GetObject().FindChild(path)->Find<T>();
    }

    Ref<ChallengeScoreboard> board;
    Ref<PickCursor> cursor;
};

TEST_F(ScoreboardButtonsTest, OnlyTheHostRetries) {
    board->Show(true);
    // Listening starts after Show, so the count below covers the two presses alone. The first,
    // with the board not on the host, must add nothing; the second adds the single event.
    HeardBoards heard;
    const Ref<RetryButton> retry = Button<RetryButton>("Sheet/Buttons/Retry");
    board->SetShowingOnHost(false);
    retry->OnAccept(*cursor);
    EXPECT_TRUE(board->Showing());
    board->SetShowingOnHost(true);
    retry->OnAccept(*cursor);
    EXPECT_FALSE(board->Showing());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].AfterTally) << "a retry is no tally";
}

TEST_F(ScoreboardButtonsTest, FavouriteTwiceAddsThenRemovesTheLevel) {
    const Ref<FavouriteButton> favourite = Button<FavouriteButton>("Sheet/Level/Favourite");
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    favourite->OnAccept(*cursor);
    EXPECT_FALSE(favourite->Favourite()) << "a level without a code cannot be found again";
    EXPECT_FALSE(save.IsFavorite("", ""));

    // Name and code together identify a favourite, and the save is asked for both. The press above
    // came before the board had either, so it had nothing to store.
    PlayedSnapshotInfo info;
    info.snapshotName = "Windy Hill";
    info.snapshotCode = "ABCD1234";
    board->SetLevelInfo(info);
    // The 12 comes back as the text of the rating label, and the Up button reports the vote as
    // already cast.
    board->SetLevelData(true, 12, 1, false, false);
    EXPECT_EQ(board->GetObject().FindChild("Sheet/Level/Votes/Rating")->Find<Label>()->Text(), "12");
    EXPECT_TRUE(Button<VoteButton>("Sheet/Level/Votes/Up")->Voted());

    // The same button adds and removes: the first press finds the level absent and stores it, the
    // second finds it stored and takes it out.
    favourite->OnAccept(*cursor);
    EXPECT_TRUE(save.IsFavorite("Windy Hill", "ABCD1234"));
    favourite->OnAccept(*cursor);
    EXPECT_FALSE(save.IsFavorite("Windy Hill", "ABCD1234"));
}

TEST_F(ScoreboardButtonsTest, SharingNamesTheBetterBestTimeAndDropsThePicturesExtension) {
    std::vector<std::string> opened;
    // Stands in for the real browser: the address is kept in the list for the checks below, and
    // true reports it as opened.
    Links::SetBrowser([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // The lower time is the better one. Of 70 and 65 seconds the post must name 65, which is one
    // minute and five seconds, written 01:05.00.
    board->SetBestTimes(70, 65);
    // The message is compared with the label's own text, so the time shared and the time shown on
    // the board have to be formatted alike.
    EXPECT_NE(board->ShareMessage("ABCD-1234", true)
                  .find(board->GetObject().FindChild("Sheet/Result/BestCoins/Time")->Find<Label>()->Text()),
              std::string::npos);
    board->ShareSnapshotCodeOnTwitter("Windy Hill", "ABCD-1234", "https://pictures.example/abc.jpg");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("?text=I%20ran%20it%20in%2001%3A05.00%21"), std::string::npos) << opened[0];
    // The level code, a space and the picture's address follow one another, with :// encoded as
    // %3A%2F%2F. The address ends at abc, its .jpg gone.
    EXPECT_NE(opened[0].find("ABCD-1234%20https%3A%2F%2Fpictures.example%2Fabc"), std::string::npos) << opened[0];
    EXPECT_EQ(opened[0].find("jpg"), std::string::npos);
    Links::SetBrowser({});
}

TEST_F(ScoreboardButtonsTest, TheShareButtonsStandWithTheBoardsOwnAndGoAwayWithThemForAReport) {
    const Ref<TwitterButton> post = Button<TwitterButton>("Sheet/Buttons/Post");
    const Ref<RedditButton> forum = Button<RedditButton>("Sheet/Buttons/Forum");
    ASSERT_TRUE(post && forum);
    {
        // Each press goes to the tablet, which first needs the back end to take the board's picture.
        const ExpectedLog notSignedIn("Could not get code for local save: Not signed in");
        post->OnAccept(*cursor);
        forum->OnAccept(*cursor);
        RunFrames();
        // One line for each of the two presses shows that both buttons reach the same picture
        // step.
        EXPECT_EQ(notSignedIn.Count(), 2);
    }
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Buttons")->IsActive());
    board->ShowReportDialog(true);
    EXPECT_FALSE(post->GetObject().IsActive());
    EXPECT_FALSE(forum->GetObject().IsActive());
}

TEST_F(ScoreboardButtonsTest, ReportFormTicksOneReasonAndNeedsALevelCode) {
    const Ref<ScoreboardReportDialog> dialog = board->Find<ScoreboardReportDialog>();
    EXPECT_EQ(dialog->SelectedReason(), ReportReason::Reason::InappropriateTitle) << "the first, to begin with";
    // Inactive objects are included because the form has not been opened yet. The list index is
    // the reason's place in the form, so index 2 is the third box.
    const auto reasons =
        board->GetObject().FindChild("Sheet/Report/Form/Reasons")->FindAllInChildren<ReportReason>(Inactive::Include);
    ASSERT_EQ(reasons.size(), 4u);
    reasons[2]->Find<GenericButton>()->OnAccept(*cursor);
    EXPECT_EQ(dialog->SelectedReason(), ReportReason::Reason::BrokenLevel);
    // Ticking one box has to clear the others: after the third is pressed, just index 2 may be
    // checked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reasons[i]->Checked(), i == 2) << i;

    // This test sets no level info, so flagging has no code to send and logs this line. The button
    // rows still change over, with the report's row in place of the board's own.
    ExpectedLog noCode("Level code isn't set!!!");
    Button<FlagButton>("Sheet/Level/Report/Flag")->OnAccept(*cursor);
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Report/Buttons")->IsActive());
    EXPECT_FALSE(board->GetObject().FindChild("Sheet/Buttons")->IsActive());
    board->Show(true);
    board->GetObject().FindChild("Sheet/Report/Form")->SetActive(true);  // As the back end's answer would.
    RunSeconds(1);
    Screenshot("challenge_report_form");
    // Back undoes the change of rows that the flag button made.
    board->GetObject().FindChild("Sheet/Report/Buttons/Back")->Find<GenericButton>()->OnAccept(*cursor);
    EXPECT_TRUE(board->GetObject().FindChild("Sheet/Buttons")->IsActive());
}

}  // namespace
}  // namespace brambleton
