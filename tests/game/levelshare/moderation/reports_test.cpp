// Players report a shared level from the computer, and another player from the book's players page, to the real back
// end; each message follows the server's answer.

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/hud/chat_display.h"
#include "game/levelshare/reports/report_dialog.h"
#include "game/levelshare/reports/report_user_dialog.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/levelshare/sharing/delete_dialog.h"
#include "game/menus/online_players/online_player_ui_system.h"
#include "moderation_fixture.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using namespace moderation_fixture;
using nlohmann::json;

// Messages are compared as the translated text that the player sees, so the checks hold in
// whichever language the test runs.
std::string T(std::string_view term) {
    return Localization::Translate(term);
}

// StartServer has to come before the helpers here, as they work through the back end, and the
// computer has to be open before Dialog is used.
class ReportsTest : public ModerationPlaytest {
protected:
    /// A second player shares a level, so that the host has something to report.
    void ShareAnotherPlayersLevel() {
        // Kept in a member because a later test asks the server, as this user, whether a ban took
        // hold and whether a deleted level can still be found.
        maker = backend->SignIn("maker", "Maker");
        code = backend->ShareLevel(maker, "Rude Rocks", computer_fixture::SharedFarmLevel(), {{"published", 1}});
    }

    /// What the back end holds of the host's report on the level, as its moderators see it.
    json ReportsOnTheLevel() {
        // Reads the server's own records through a separate moderator account, so a dialog that
        // merely claims success cannot satisfy the test. It may be called repeatedly: the first
        // test does so after sending the report and again after deleting it.
        const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
        return backend->Ok(moderator, "adminGetLevelReports", {{"code", code}})["records"];
    }

    ReportDialog& Dialog() { return *Computer().reportDialog; }

    BackendUser maker;
    std::string code;
};

// The three stages build on each other: the first leaves a report on the server, the second finds
// and deletes it, and the third starts again without one, then loses the server.
TEST_F(ReportsTest, ALevelReportIsShownChangedAndTakenBackOnlyAsTheServerAnswers) {
    StartServer(false);
    ShareAnotherPlayersLevel();
    OpenTheComputer();
    const Ref<PickableBuildButton> level = ChooseShared("Rude Rocks");
    ASSERT_TRUE(level);

    Computer().OpenReportDialog(level.Get());
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::ReportDialog);
    // The form appears only once the server has answered whether the host reported this level
    // before, hence the wait before anything in it is checked.
    ASSERT_TRUE(WaitForBackground([&] { return At("ReportDialog/Panel/Form").IsActive(); }, 20))
        << "no earlier report: the form with its defaults";
    EXPECT_TRUE(At("ReportDialog/Panel").IsActive());
    EXPECT_FALSE(At("ReportDialog/Panel/Form/Buttons/Delete").IsActive());
    EXPECT_EQ(Dialog().SelectedReason(), ReportReason::Reason::InappropriateTitle) << "the first reason at first";
    Picture("report_dialog");

    // A reason other than the preselected one is picked, so that the 5 found on the server below
    // cannot come from the default.
    Dialog().OnClickReason(*At("ReportDialog/Panel/Form/Reasons/Broken").Find<ReportReason>());
    At("ReportDialog/Panel/Form/Comment/Label").Find<TextField>()->SetText("The goal is walled in");
    Dialog().OnClickSubmit(false);
    // No frame has run since the submit, so a message found here would have been shown without
    // waiting for the server.
    EXPECT_FALSE(messages->Has(T("UndergroundComputer/ReportSubmitted"))) << "not before the answer";
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::ReportDialog);
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/ReportSubmitted")); }, 20))
        << fmt::format("{}", fmt::join(messages->texts, " | "));
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::FeaturedLevelTab) << "the dialog closes on success";
    json reports = ReportsOnTheLevel();
    // Stops the test unless there is exactly one report, as the next lines index the first record.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["reason"], 5);
    EXPECT_EQ(reports[0]["comment"], "The goal is walled in");

    // Opened again, it shows the report that the server keeps, and takes it back.
    Computer().OpenReportDialog(level.Get());
    ASSERT_TRUE(WaitForBackground([&] { return At("ReportDialog/Panel/Form").IsActive(); }, 20));
    // Reason, ticks and comment must all come from the stored report: it holds reason 5, which is
    // shown as BrokenLevel. The tick on Title is checked as well, because that is the default and
    // could be left standing beside the right one.
    EXPECT_EQ(Dialog().SelectedReason(), ReportReason::Reason::BrokenLevel);
    EXPECT_TRUE(At("ReportDialog/Panel/Form/Reasons/Broken/Box/Tick").Find<UiImage>()->IsEnabled());
    EXPECT_FALSE(At("ReportDialog/Panel/Form/Reasons/Title/Box/Tick").Find<UiImage>()->IsEnabled());
    EXPECT_EQ(At("ReportDialog/Panel/Form/Comment/Label").Find<TextField>()->Text(), "The goal is walled in");
    EXPECT_TRUE(At("ReportDialog/Panel/Form/Buttons/Delete").IsActive());
    Picture("report_dialog_earlier_report");
    Dialog().OnClickDelete();
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/ReportDeleted")); }, 20));
    // The message alone would not prove the deletion, so the server's list is read again.
    EXPECT_TRUE(ReportsOnTheLevel().empty());

    // With the server gone the dialog stays open, as the player left it.
    Computer().OpenReportDialog(level.Get());
    ASSERT_TRUE(WaitForBackground([&] { return At("ReportDialog/Panel/Form").IsActive(); }, 20));
    // Stopped only now, because the form needs an answer from the server before it shows at all.
    backend->Stop();
    {
        // Log lines about the failed request are tolerated but not demanded, and only within this
        // block.
        ExpectedLog refused("", ExpectedLog::Need::Maybe);
        Dialog().OnClickSubmit(false);
        ASSERT_TRUE(
            WaitForBackground([&] { return messages->Has(T("UndergroundComputer/ErrorSubmittingReport")); }, 30));
    }
    EXPECT_EQ(PickableBuildButton::buildMenuCurrentState, States::ReportDialog);
    // The flag is static and so shared by all these buttons; if a failed submit left it set, the
    // player would face a dialog that no longer reacts.
    EXPECT_FALSE(PickableButton::maskAll) << "the buttons are free again";
}

TEST_F(ReportsTest, AnAnswerThatComesAfterTheDialogClosedChangesNothing) {
    StartServer(false);
    ShareAnotherPlayersLevel();
    OpenTheComputer();
    const Ref<PickableBuildButton> level = ChooseShared("Rude Rocks");
    ASSERT_TRUE(level);
    Computer().OpenReportDialog(level.Get());
    // Closed in the same frame as it was opened, so the question about an earlier report is still
    // unanswered at this point.
    Computer().CloseReportDialog();
    ASSERT_TRUE(Settled());
    // A few more frames give the dialog the chance to react to the answer, without which the
    // checks below would prove little.
    RunFrames(3);
    EXPECT_FALSE(At("ReportDialog/Panel").IsActive());
    EXPECT_FALSE(At("ReportDialog/Panel/Form").IsActive()) << "the late answer shows no form";
}

// The forbidden requests are sent as bare queries, past the game's buttons, so it is the server's
// refusal that is tested and not a hidden button.
TEST_F(ReportsTest, AnAuthorDeletesTheirOwnLevelAndNothingElseThatOnlyModeratorsMay) {
    StartServer(false);
    ShareAnotherPlayersLevel();
    OpenTheComputer();
    // Starts one request and waits until it is done, then hands back the query so that the caller
    // can read its result or error. The wait is an EXPECT because a gtest ASSERT cannot be used in
    // a function that returns a value; after a timeout the unfinished query is still returned.
    const auto run = [](const std::function<void(GameSparksQuery&)>& start) {
        std::shared_ptr<GameSparksQuery> query = GameSparksManager::Instance()->CreateQuery(false);
        start(*query);
        EXPECT_TRUE(WaitForBackground([&] { return query->IsDone(); }, 20));
        return query;
    };
    const std::shared_ptr<GameSparksQuery> upload = run([](GameSparksQuery& query) {
        query.UploadStringAsFile(computer_fixture::FarmLevelXml(3), "My Mistake", true, LevelTypes::Versus, false);
    });
    // Without a code in the answer the dereference below would be invalid, so the test ends here.
    ASSERT_TRUE(upload->GetResultData<std::string>("code"));
    const std::string mine = *upload->GetResultData<std::string>("code");

    // What only moderators may do, the server refuses to the host's game.
    {
        ExpectedLog refused("", ExpectedLog::Need::Maybe);
        // Status 6 is what the author's own deletion leaves on the level further down. The same
        // value is refused here because the level belongs to the maker.
        EXPECT_TRUE(run([&](GameSparksQuery& query) { query.SetLevelApprovalStatus(code, 6); })->HasError())
            << "another player's level";
        EXPECT_TRUE(run([&](GameSparksQuery& query) { query.SetLevelApprovalStatus(mine, 1); })->HasError())
            << "any status but deleted on one's own";
        EXPECT_TRUE(run([&](GameSparksQuery& query) {
                        query.SendSimpleRequest(
                            "BanUser",
                            {{"playerID", maker.id}, {"durationSeconds", 7200}, {"permanent", 0}, {"reason", "mine"}},
                            false);
                    })->HasError());
        // The batch holds only the host's own level, so owning the level is not enough for this
        // request.
        EXPECT_TRUE(run([&](GameSparksQuery& query) {
                        query.SendSimpleRequest("adminSubmitLevelBatch",
                                                {{"name", "mine"},
                                                 {"codeList", std::vector<std::string>{mine}},
                                                 {"publishAfter", int64_t{0}},
                                                 {"batchID", std::string("NULL")}},
                                                true);
                    })->HasError());
    }
    // An error in the reply does not show that nothing was done, so the maker's account is asked
    // whether the ban took hold.
    EXPECT_EQ(backend->Ok(maker, "GetBanInfo")["isBanned"], 0);

    const Ref<PickableBuildButton> level = ChooseShared("My Mistake");
    ASSERT_TRUE(level);
    Computer().OpenDeleteDialog(level.Get());
    // The question takes the place of the loading notice, so the picture and the submit have to
    // wait for it.
    ASSERT_TRUE(WaitForBackground([&] { return At("DeleteDialog/Panel/Question").IsActive(); }, 20));
    EXPECT_FALSE(At("DeleteDialog/Panel/Loading").IsActive());
    Picture("delete_dialog");
    Computer().deleteDialogue->OnClickSubmit();
    // Checked straight after the click: the confirmation may come only with the server's answer.
    EXPECT_FALSE(messages->Has(T("UndergroundComputer/DeleteConfirm")));
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/DeleteConfirm")); }, 20));
    EXPECT_NE(PickableBuildButton::buildMenuCurrentState, States::DeleteDialog);
    const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
    // The record outlives the deletion: a moderator still gets it, now with status 6, while the
    // same request made as the maker returns an empty list.
    const json record = backend->Ok(moderator, "getLevelInfo", {{"codeList", {{"list", {mine}}}}})["records"][0];
    EXPECT_EQ(record["approvalStatus"], 6);
    EXPECT_TRUE(backend->Ok(maker, "getLevelInfo", {{"codeList", {{"list", {mine}}}}})["records"].empty())
        << "gone for everyone else";
}

/// The players page of an online game's book, laid over the computer's page of a couch game: its form reports the
/// second player as the back end knows them.
class PlayerReportFormTest : public ReportsTest {
protected:
    // The new page gets the computer page's parent and position, and the computer page is hidden
    // so that the two do not overlap. The computer has to be open first, and this must run before
    // PlayersPage is used, since it fills the reference returned there. The frames at the end let
    // the page start up.
    void OpenThePlayersPage() {
        Object& computerPage = Book().SecondScreenPage->GetObject();
        const Ref<Object> page =
            Instantiate(Templates::Get("menus/book/pages/players"), {.parent = computerPage.Parent().Get()});
        page->SetLocalPosition(computerPage.LocalPosition());
        computerPage.SetActive(false);
        playersPage = page->Find<OnlinePlayerUISystem>();
        RunFrames(2);
    }

    OnlinePlayerUISystem& PlayersPage() { return *playersPage; }

    Ref<OnlinePlayerUISystem> playersPage;
};

TEST_F(PlayerReportFormTest, TheReportedPlayerIsMarkedOnlyOnceTheServerHasTheReport) {
    StartServer(false);
    const BackendUser rat = backend->SignIn("rat", "Rat");
    OpenTheComputer(true);
    std::vector<Ref<LobbyPlayer>> players;
    // Empty places in the lobby are skipped, so the two entries are the host's player and the
    // couch partner, in lobby order.
    for (const Ref<LobbyPlayer>& player : LevelSelectController::LobbyPlayers())
        if (player) players.push_back(player);
    ASSERT_EQ(players.size(), 2u);
    LobbyPlayer& me = *players[0];
    LobbyPlayer& other = *players[1];
    // The couch partner is given the identity of a real account, because the server accepts a
    // report only on a user that it knows.
    other.GSID = rat.id;
    other.playerName = "Rat";

    OpenThePlayersPage();
    // The form is still hidden at this point, so the search has to include inactive objects. The
    // same form object serves both reports below.
    ReportUserDialog& form = *PlayersPage().GetObject().FindInChildren<ReportUserDialog>(Inactive::Include);
    // The chat changes right after the form opens. The report must carry "you will never win" and
    // not "sorry", which shows that the log is captured on opening and not on sending.
    ChatDisplay::chatLog = {"Rat: you will never win\n"};
    PlayersPage().DisplayReportDialog(me, other);
    ChatDisplay::chatLog = {"Rat: sorry\n"};

    form.OnClickSubmit();
    EXPECT_TRUE(messages->Has(T("Network/ReportPlayerSelectReason"))) << "no reason, nothing sent";
    EXPECT_TRUE(form.GetObject().IsActive());

    DropdownMenu& reasons = *form.GetObject().FindChild("Reason/Menu")->Find<DropdownMenu>();
    // Entry 3 of the menu reaches the server as reportReason 3, checked below.
    reasons.SelectEntryByIndex(3, true);
    form.GetObject().FindChild("Comment/Label")->Find<TextField>()->SetText("Walks through walls");
    form.OnClickSubmit();
    // Unlike the level report dialog, which stays open until the server answers, this form closes
    // on sending. The mark on the player and the message still wait for the answer.
    EXPECT_FALSE(form.GetObject().IsActive()) << "the form closes at once";
    EXPECT_FALSE(UserReports::PlayerReportedThisSession(other)) << "not before the answer";
    EXPECT_FALSE(messages->Has(T("Network/ReportSubmitted")));
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("Network/ReportSubmitted")); }, 20));
    EXPECT_TRUE(UserReports::PlayerReportedThisSession(other));

    const BackendUser moderator = backend->MakeModerator(backend->SignIn("mod", "Mod"), "mod", "Mod");
    // The listing provides the record's ID, and the comment and chat log are then read from the
    // details request with that ID.
    const json listed = backend->Ok(moderator, "adminGetUserReports",
                                    {{"startIndex", 0},
                                     {"resultsPerPage", 20},
                                     {"listingType", "latestReports"},
                                     {"hideAcknowledged", 0},
                                     {"playerID", "NULL"}})["returnedEntries"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["reporterID"], host.id) << "the signed-in user is the reporter";
    EXPECT_EQ(listed[0]["reportedID"], rat.id);
    EXPECT_EQ(listed[0]["reportReason"], 3);
    const json details =
        backend->Ok(moderator, "adminGetUserReportDetails", {{"recordID", listed[0]["recordID"]}})["foundRecord"];
    EXPECT_EQ(details["reportComments"], "Walks through walls");
    EXPECT_EQ(details["reportChatLog"], "Rat: you will never win\n") << "the chat as it was when the form opened";

    // A report that the server refuses marks nobody and says so.
    UserReports::ClearReportedUserLog();
    // The marks are cleared first, so that one left by the accepted report cannot be mistaken for
    // a mark from this one.
    other.GSID = "nobody the server knows";
    PlayersPage().DisplayReportDialog(me, other);
    // A reason is chosen again so that the form does not stop the report itself, and the refusal
    // comes from the server.
    reasons.SelectEntryByIndex(0, true);
    form.OnClickSubmit();
    ASSERT_TRUE(WaitForBackground([&] { return messages->Has(T("UndergroundComputer/ErrorSubmittingReport")); }, 20));
    EXPECT_FALSE(UserReports::PlayerReportedThisSession(other));
}

}  // namespace
}  // namespace brambleton
