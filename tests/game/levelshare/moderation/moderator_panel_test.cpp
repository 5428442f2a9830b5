// A moderator at the computer, signed in to the real back end: reads the players' reports, bans, unbans, and curates
// the featured batches; what each page shows follows what the server answered.

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_rect.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/moderation/admin_batch_management_dialog.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_report_contents.h"
#include "game/levelshare/moderation/admin_report_entry.h"
#include "game/levelshare/moderation/admin_report_list.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"
#include "game/levelshare/moderation/featured_batch_entry.h"
#include "game/levelshare/moderation/view_reports_dialog.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "moderation_fixture.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using namespace moderation_fixture;
using nlohmann::json;
using SubDialog = AdminPanelDialog::SubDialog;

// Drives the moderator's pages by calling their click handlers, then compares what the pages show
// with what the back end holds. A test starts the server with a moderating host, opens the panel,
// and waits with Idle after each step that sends a request.
class ModeratorPanelTest : public ModerationPlaytest {
protected:
    // Exists once a moderator's computer has been opened; the helpers below reach their pages
    // through it.
    static AdminPanelDialog& Panel() { return *Computer().adminPanelDialog; }
    static Object& InPanel(const std::string& path) { return *Panel().GetObject().FindChild("Content/" + path); }
    // The page is looked up anew at each call. The list inside it changes with the view, so a
    // reference taken from CurrentReportList stays with the view it was taken in.
    static AdminUserReportsDialog& Reports() { return *InPanel("Reports").Find<AdminUserReportsDialog>(); }
    static AdminBatchManagementDialog& Batches() { return *InPanel("Batches").Find<AdminBatchManagementDialog>(); }
    static PickCursor& Cursor() { return *Book().GetCursor(1); }

    /// Every request of the panel has had its answer.
    [[nodiscard]] static bool Idle() {
        // Looks at both pages whichever is shown, so it also serves when the panel itself is not
        // open. Saves and feed updates have flags of their own beside the shared mask.
        return WaitForBackground(
            [] {
                // The page and the ban of a player's view come in two answers, and either lifts the masks.
                return !PickableButton::maskAll && !Reports().loadingOperation && !Batches().Saving() &&
                       !Batches().UpdatingFeed() && Reports().CurrentReportList().BanText() != "Loading...";
            },
            20);
    }

    /// Types the text into the open prompt and answers it with OK, as Enter in the field does.
    static void Answer(const std::string& text) {
        // A failed ASSERT leaves this helper but not the test. Because it demands an open prompt,
        // two calls in a row also prove that the first answer led to a second prompt.
        ASSERT_EQ(Panel().Page(), SubDialog::Modal);
        InPanel("Modal/Field/Label").Find<TextField>()->SetText(text);
        Panel().OnClickModalOk();
    }

    void OpenThePanel() {
        // The server must have been started with a moderating host before this, or the panel asked
        // for below is not there.
        OpenTheComputer();
        ASSERT_TRUE(Computer().adminPanelDialog) << "the panel is made for moderators";
        EXPECT_TRUE(At("Moderate").IsActive());
        Computer().OnClickOpenAdminDialog();
        ASSERT_EQ(PickableBuildButton::buildMenuCurrentState, States::AdminPanelDialog);
        ASSERT_EQ(Panel().Page(), SubDialog::IndexPage);
    }

    // Asks the back end directly as the host, past the game, so that it tells what is stored and
    // not what the page believes.
    json BanOf(const BackendUser& user) { return backend->Ok(host, "GetBanInfo", {{"playerID", user.id}}); }

    static std::string Text(const std::string& path) { return InPanel(path).Find<Label>()->Text(); }

    /// How far the contents of that scrolled area of the panel have moved up.
    static float Offset(const std::string& scroll) {
        // 0 is the top of the contents, and scrolling down makes the value grow.
        return InPanel(scroll + "/Contents").Find<UiRect>()->AnchoredPosition().y;
    }

    /// Turns the mouse wheel with the mouse over that part of the panel.
    void WheelOver(const std::string& place, int notches) {
        // The place is a position in the book's interface, while the mouse moves in screen
        // coordinates, so the book's own camera converts it.
        MoveMouse(Vec2(Book().UiCamera->WorldToScreen(InPanel(place).Position())));
        // Frames pass before the wheel turns, so that the area under the mouse's new place is the
        // one that takes the notch. A negative notch scrolls down.
        RunFrames(4);
        TurnWheel(notches);
        RunFrames(4);
    }
};

TEST_F(ModeratorPanelTest, AModeratorReadsTheReportsAndBansAndUnbansThePlayersTheyAreAbout) {
    // One request at a time, in the order they came: the stalled ban below is then carried out before the look at the
    // ban that the game sends after it, where a server of many threads could answer that look first.
    StartServer(true, {"--threads", "1"});
    const BackendUser hen = backend->SignIn("hen", "Hen");
    const BackendUser owl = backend->SignIn("owl", "Owl");
    const BackendUser rat = backend->SignIn("rat", "Rat");
    // Sent as the reporting player. The same chat log goes with each report, so it is the reason
    // and comment that tell them apart.
    const auto report = [&](const BackendUser& from, const BackendUser& about, int reason, const char* comment) {
        backend->Ok(from, "SubmitUserReport",
                    {{"reporterID", from.id},
                     {"reportedID", about.id},
                     {"reportReason", reason},
                     {"reportComments", comment},
                     {"reportChatLog", "Rat: no one beats me\n"},
                     {"reportLevelCode", ""}});
    };
    report(hen, rat, 0, "called me names");
    report(owl, rat, 2, "kept quitting");
    report(rat, hen, 4, "took my door");

    OpenThePanel();
    Picture("panel_index");
    Panel().OnClickViewUserReports();
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Panel().Page(), SubDialog::UserReports);
    AdminReportList& main = Reports().CurrentReportList();
    // Two reports about the rat and one about the hen. The rat's own report came last and so heads
    // the list.
    EXPECT_EQ(main.RowCount(), 3);
    EXPECT_EQ(Text("Reports/Main/List/Paging/Page"), "Page 1/1");
    Picture("user_reports");

    // Ranked by reports about each player: the rat first, with both of theirs.
    InPanel("Reports/Top/Show").Find<DropdownMenu>()->SelectEntryByIndex(1, true);
    ASSERT_TRUE(Idle());
    // One row for each reported player, not for each report: the rat with two and the hen with
    // one.
    EXPECT_EQ(main.RowCount(), 2);
    EXPECT_EQ(Text("Reports/Main/List/Rows/Scroll/Contents/RankingEntry/Player"), "Rat");
    // Nothing is acknowledged yet, so the count is the plain total and not a pair such as "2/2".
    EXPECT_EQ(Text("Reports/Main/List/Rows/Scroll/Contents/RankingEntry/Count"), "2");
    Picture("user_reports_ranking");
    // Back to single reports, since the rows picked next must be report entries and not ranking
    // entries.
    InPanel("Reports/Top/Show").Find<DropdownMenu>()->SelectEntryByIndex(0, true);
    ASSERT_TRUE(Idle());

    // The newest report opens with its comment and chat log, and is acknowledged without a reload.
    Ref<AdminReportEntry> newest =
        InPanel("Reports/Main/List/Rows/Scroll/Contents").Children()[0]->Find<AdminReportEntry>();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->Report().reporterDisplayName, "Rat");
    // Accepting the row does what a click on it does. The contents are waited for before the sheet
    // is read.
    newest->OnAccept(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(InPanel("Reports/Main/List/Pane/Sheet").IsActive());
    EXPECT_EQ(Text("Reports/Main/List/Pane/Sheet/Reporter/Label"), "Reported by: Rat");
    EXPECT_EQ(Text("Reports/Main/List/Pane/Sheet/Scroll/Contents/Comments"), "Comments: took my door");
    EXPECT_EQ(Text("Reports/Main/List/Pane/Sheet/Scroll/Contents/ChatLog"), "Chat Log:\nRat: no one beats me\n");
    // The colour is kept before the acknowledgement, for the row below is the same object and
    // changes in place.
    const Color unseen = newest->TextColor();
    main.Contents().OnClickAcknowledgeCheckbox(Cursor());
    ASSERT_TRUE(Idle());
    // The colour is read after two frames, which give the row time to take it on.
    RunFrames(2);
    EXPECT_EQ(newest->Report().acknowledged, 1);
    EXPECT_NE(newest->TextColor(), unseen) << "the row takes the acknowledged colour";
    EXPECT_EQ(main.RowCount(), 3) << "the list is not loaded again";
    Picture("user_report_open");

    // The view of the rat: their reports and their ban, first none.
    main.OnClickReporterUsername(Cursor());
    ASSERT_TRUE(Idle());
    AdminReportList& rats = Reports().CurrentReportList();
    // The view of one player has a list of its own. From here on main no longer is the list on
    // screen.
    ASSERT_NE(&rats, &main);
    EXPECT_EQ(Text("Reports/User/Title"), "Reports for Rat");
    // The hen's and the owl's reports count. The rat's report about the hen was acknowledged above
    // and stays out.
    EXPECT_EQ(rats.RowCount(), 2) << "reports about them, and none by them that is not acknowledged yet";
    EXPECT_EQ(rats.BanText(), "Not Banned");
    InPanel("Reports/User/List/Rows/Scroll/Contents").Children()[0]->Find<AdminReportEntry>()->OnAccept(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(InPanel("Reports/User/List/Pane/Sheet").IsActive()) << "a report opens in the view of a player too";
    Picture("user_view_report_open");

    // Hours that make no ban are refused before anything is sent.
    for (const char* hours : {"12h", "-1", "596524", ""}) {
        // "12h" has letters after the number, -1 is negative and the last text is empty. 596524
        // hours are 2147486400 seconds, above the 2147483647 of a signed 32-bit number; one hour
        // less would fit.
        rats.OnClickBanCurrentPlayer(Cursor());
        Answer(hours);
        // The refusal comes at the first prompt: the page is back at once and no reason is asked
        // for.
        EXPECT_EQ(Panel().Page(), SubDialog::UserReports) << hours;
        EXPECT_EQ(messages->texts.back(), "Could not parse value") << hours;
    }
    // Asked of the server itself, which shows that none of the four attempts reached it.
    EXPECT_EQ(BanOf(rat)["isBanned"], 0);

    rats.OnClickBanCurrentPlayer(Cursor());
    // Without a ban the prompt offers 0, which as an answer means a permanent ban, as the hen's
    // case below shows.
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "0");
    Picture("modal");
    // Two prompts follow one another, first the hours and then the reason. The request goes out
    // after the second.
    Answer("2");
    Answer("Rude in chat");
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(messages->Has("Player banned"));
    // The whole answer is compared, so a further or missing field would fail too.
    EXPECT_EQ(BanOf(rat), json({{"isBanned", 1}, {"permanent", 0}, {"hoursToGo", 2}, {"reason", "Rude in chat"}}));
    EXPECT_EQ(rats.BanText(), "Banned for:\n2 h\n\nReason:\nRude in chat");
    Picture("user_view_banned");

    // The next prompt offers the ban that stands.
    rats.OnClickBanCurrentPlayer(Cursor());
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "2");
    // Cancelling leaves the ban as it was; the rat's two hours are checked again further down.
    Panel().OnClickModalCancel();
    EXPECT_EQ(Panel().Page(), SubDialog::UserReports);

    // The hen for good, then not at all.
    EXPECT_TRUE(Reports().OnBack()) << "back to the full list";
    Reports().GoToUserProfile(hen.id, "Hen");
    ASSERT_TRUE(Idle());
    AdminReportList& hens = Reports().CurrentReportList();
    hens.OnClickBanCurrentPlayer(Cursor());
    Answer("0");
    Answer("Cheating");
    ASSERT_TRUE(Idle());
    // Zero hours are stored as the permanent flag, not as a ban that ends at once.
    EXPECT_EQ(BanOf(hen)["permanent"], 1);
    EXPECT_EQ(hens.BanText(), "Banned for:\nPermanent\n\nReason:\nCheating");
    hens.OnClickUnbanCurrentPlayer(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(messages->Has("Player unbanned"));
    EXPECT_EQ(BanOf(hen)["isBanned"], 0);
    EXPECT_EQ(hens.BanText(), "Not Banned");
    // Banning and unbanning the hen must go by the hen's id and leave the ban of the player viewed
    // before alone.
    EXPECT_EQ(BanOf(rat)["hoursToGo"], 2) << "the rat's ban stands";

    // A ban whose answer never comes shows what the server holds afterwards, not "Not Banned": here the late ban
    // itself, which the stalled server carries out once it goes on.
    Reports().GoToUserProfile(rat.id, "Rat");
    // The rat's view has to be complete before the server is frozen, or its own requests would
    // stall as well.
    ASSERT_TRUE(Idle());
    backend->Freeze();
    Reports().CurrentReportList().OnClickBanCurrentPlayer(Cursor());
    Answer("5");
    {
        // Whether this is logged is left open, since the failure is checked through the message on
        // screen.
        ExpectedLog failed("Could not ban user", ExpectedLog::Need::Maybe);
        Answer("again");
        // The server is thawed only after the game has given up on the ban, which makes sure that
        // the answer really came too late.
        ASSERT_TRUE(WaitForBackground([&] { return messages->Has("Failed to ban player"); }, 30));
        backend->Thaw();
        ASSERT_TRUE(Idle());
    }
    // The late ban of 5 hours has replaced the 2 hours, although the game had reported a failure.
    // The page must agree with the server and not with that failure.
    EXPECT_EQ(BanOf(rat)["hoursToGo"], 5);
    EXPECT_EQ(Reports().CurrentReportList().BanText(), "Banned for:\n5 h\n\nReason:\nagain");

    Panel().OnBack();
    EXPECT_EQ(Panel().Page(), SubDialog::UserReports) << "the first back step leaves the view of one player";
    Panel().OnBack();
    EXPECT_EQ(Panel().Page(), SubDialog::IndexPage);
    Panel().OnClickViewAdminActionLogs();
    Picture("action_log");
    // Two steps back lead from the action log out of the panel altogether, after which no page of
    // it is open.
    Computer().BackOutOfSubmenu(false);
    Computer().BackOutOfSubmenu(false);
    EXPECT_NE(PickableBuildButton::buildMenuCurrentState, States::AdminPanelDialog);
    EXPECT_EQ(Panel().Page(), SubDialog::None);
}

TEST_F(ModeratorPanelTest, TheAnswerToAListLeftBehindNeitherFreesTheButtonsNorFillsTheListShownNow) {
    StartServer(true, {"--threads", "1"});
    const BackendUser hen = backend->SignIn("hen", "Hen");
    const BackendUser rat = backend->SignIn("rat", "Rat");
    // The single report in this test. Both the full list and the hen's view hold it.
    backend->Ok(rat, "SubmitUserReport", {{"reportedID", hen.id}, {"reportReason", 1}});
    OpenThePanel();
    Panel().OnClickViewUserReports();
    ASSERT_TRUE(Idle());

    // The full list is asked for again, and the hen's view before that answer came; the full list's times out first.
    backend->Freeze();
    // Deliberately not followed by Idle: this request must still be waiting when the hen's view is
    // asked for.
    Reports().OnClickRefresh();
    RunSeconds(5);
    Reports().GoToUserProfile(hen.id, "Hen");
    // The full list has now waited 11 seconds and the hen's only 6, so the first has timed out
    // while the second still runs.
    RunSeconds(6);
    // The mask is one flag for all pickable buttons. If the failure of the abandoned request
    // lifted it, the buttons would work while the hen's list is still loading.
    EXPECT_TRUE(PickableButton::maskAll) << "the hen's list is still on its way";
    EXPECT_TRUE(Reports().loadingOperation);
    backend->Thaw();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Reports().CurrentReportList().RowCount(), 1);
    // The full list would show one row as well, so the title is what tells that the hen's view
    // won.
    EXPECT_EQ(Text("Reports/User/Title"), "Reports for Hen");
}

TEST_F(ModeratorPanelTest, TheBanOfAPlayerLeftBehindIsNotShownForTheNextOne) {
    StartServer(true, {"--threads", "1"});
    const BackendUser hen = backend->SignIn("hen", "Hen");
    const BackendUser rat = backend->SignIn("rat", "Rat");
    // Banned through the back end and not through the panel, so the game must learn of the ban by
    // asking. 30 hours are 108000 seconds, shown as 1 d, 6 h.
    backend->Ok(host, "BanUser",
                {{"playerID", rat.id}, {"durationSeconds", 30 * 3600}, {"permanent", 0}, {"reason", "Rude in chat"}});
    OpenThePanel();
    Panel().OnClickViewUserReports();
    ASSERT_TRUE(Idle());
    Reports().GoToUserProfile(rat.id, "Rat");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Reports().CurrentReportList().BanText(), "Banned for:\n1 d, 6 h\n\nReason:\nRude in chat");
    Reports().CurrentReportList().OnClickBanCurrentPlayer(Cursor());
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "30") << "the ban that stands is offered";
    // OK with the offered hours untouched goes on to the reason, which is filled in from the
    // standing ban too.
    Panel().OnClickModalOk();
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "Rude in chat");
    // Cancelled at the second prompt, so nothing is sent and the ban stays as it is.
    Panel().OnClickModalCancel();
    EXPECT_TRUE(Reports().OnBack());
    // The list must be at rest before the freeze, so that the requests below are the ones that
    // stall.
    ASSERT_TRUE(Idle());

    // The rat is looked at, and the hen before that answer came; the look at the rat times out first.
    backend->Freeze();
    Reports().GoToUserProfile(rat.id, "Rat");
    RunSeconds(5);
    Reports().GoToUserProfile(hen.id, "Hen");
    // The same timing as in the test above: 11 seconds for the look at the rat, 6 for the look at
    // the hen.
    RunSeconds(6);
    AdminReportList& hens = Reports().CurrentReportList();
    // Neither the rat's ban nor "Not Banned" may stand here, since the failed look says nothing
    // about the hen.
    EXPECT_EQ(hens.BanText(), "Loading...") << "the hen's ban is still on its way";
    EXPECT_TRUE(PickableButton::maskAll);
    backend->Thaw();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(hens.BanText(), "Not Banned");
    hens.OnClickBanCurrentPlayer(Cursor());
    // The prompt takes its offer from the ban last received, so a leftover would offer the rat's
    // 30 hours for the hen.
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "0") << "nothing of the rat's ban";
    Panel().OnClickModalCancel();
}

/// The featured list as a player's game asks for it.
std::vector<std::string> FeaturedNames(BackendProcess& backend, const BackendUser& player) {
    // Asked as a player straight from the back end, so it shows what the server features, whatever
    // the moderator's page holds.
    return LevelNames(
        backend.Ok(player, "getLevelListBC", LevelListFilter({{"filterType", 0}, {"sortBy", ""}, {"descending", 0}})));
}

// Follows two batches through their whole life: made and edited in the panel, saved, featured,
// read back, cut off from the server and deleted. The steps build on one another, so their order
// matters.
TEST_F(ModeratorPanelTest, BatchesArePlannedSavedOneByOneAndOnlyThoseWhoseTimeHasComeAreFeatured) {
    StartServer(true);
    const BackendUser maker = backend->SignIn("maker", "Maker");
    const std::string lastYear =
        backend->ShareLevel(maker, "Old Oak", computer_fixture::SharedFarmLevel(1), {{"published", 1}});
    const std::string nextYear =
        backend->ShareLevel(maker, "New Leaf", computer_fixture::SharedFarmLevel(2), {{"published", 1}});
    OpenThePanel();
    Panel().OnClickBatchManagement(Cursor());
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Panel().Page(), SubDialog::ListBatches);
    EXPECT_TRUE(Batches().BatchRows().empty());
    // With no rows the line takes place 0. Its place is the number of batches above it, those
    // still to come.
    EXPECT_EQ(Batches().PublishLinePlace(), 0) << "the line stands alone";

    // A batch published long ago, with a code typed as players see it, and one that is refused.
    Batches().OnClickAddNewBatch(Cursor());
    EXPECT_EQ(InPanel("Modal/Field/Label").Find<TextField>()->Text(), "New Batch");
    // The new batch becomes the current one, and the edits that follow go to it. It is dirty from
    // the start, as the server does not know it yet.
    Answer("Old favourites");
    const Ref<FeaturedBatchEntry> old = Batches().CurrentBatch();
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->dirty);
    EXPECT_EQ(Text("Batches/Batch/Publish/Label"), "0001/01/01 00:00");
    EXPECT_EQ(Batches().PublishLinePlace(), 0) << "a new batch's tick 0 lies in the past: below the line";
    Batches().OnClickPublishAfter(Cursor());
    Answer("03/05/2021");
    EXPECT_TRUE(messages->Has("Incorrect date format"));
    // The refused date closed the prompt, so it has to be opened again.
    Batches().OnClickPublishAfter(Cursor());
    Answer("2021/03/05 17:04");
    EXPECT_EQ(old->publishAfterUTC, 637505606400000000LL);
    Batches().OnClickAddCode(Cursor());
    // Typed in the form shown to players but kept in the plain form that the server gave, as the
    // list below shows.
    Answer(GameSparksQuery::GetFormattedSnapshotCode(lastYear));
    Batches().OnClickAddCode(Cursor());
    Answer("abc-123");
    // The second code was refused and left no trace in the list.
    EXPECT_EQ(old->codeList, std::vector<std::string>{lastYear});
    ASSERT_EQ(Batches().CodeRows().size(), 1u);

    // One still to come, with two codes put in order.
    Batches().OnClickAddNewBatch(Cursor());
    Answer("Next year");
    // The current batch has changed; old still holds the first one, which keeps its unsaved edits
    // meanwhile.
    const Ref<FeaturedBatchEntry> coming = Batches().CurrentBatch();
    Batches().OnClickPublishAfter(Cursor());
    Answer("2099/06/01 12:00");
    Batches().OnClickAddCode(Cursor());
    Answer(nextYear);
    Batches().OnClickAddCode(Cursor());
    Answer(lastYear);
    EXPECT_EQ(coming->codeList, (std::vector<std::string>{lastYear, nextYear})) << "each new code goes first";
    // Moves the selected code, here the one added last, from the first place to the second. The
    // selection goes with it: if it stayed at the first place, the next press would swap the two
    // back.
    Batches().OnClickMoveCodeDown(Cursor());
    EXPECT_EQ(coming->codeList, (std::vector<std::string>{nextYear, lastYear}));
    Batches().OnClickMoveCodeDown(Cursor());
    EXPECT_EQ(coming->codeList, (std::vector<std::string>{nextYear, lastYear})) << "the last stays last";
    Picture("batches_editing");

    Batches().OnClickSaveAll(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(old->dirty);
    EXPECT_FALSE(coming->dirty);
    // Saving replaces the placeholder id with the one that the server gave, so a later save or
    // deletion can name this batch.
    EXPECT_NE(old->batchID, FeaturedBatchEntry::UnsavedId);
    const json stored = backend->Ok(host, "adminGetBatchList")["batches"];
    ASSERT_EQ(stored.size(), 2u);
    // The server lists the latest publish time first, although this batch was made second.
    EXPECT_EQ(stored[0]["name"], "Next year");
    EXPECT_EQ(stored[1]["publishAfter"], 637505606400000000LL) << "the tick count arrives exactly";

    Batches().OnClickUpdateFeedNow(Cursor());
    // Pressed again without waiting, while the first update is still under way.
    Batches().OnClickUpdateFeedNow(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(std::ranges::count(messages->texts, "Featured level feed updated successfully"), 1)
        << "a second press while the first runs sends nothing";
    // "Next year" holds both levels, but its time is in 2099. Old Oak is featured through the old
    // batch, and New Leaf is in no batch that is out.
    EXPECT_EQ(FeaturedNames(*backend, maker), std::vector<std::string>{"Old Oak"});

    // Opened again: latest first, the line between what is to come and what is out.
    Panel().OnBack();
    // Opening the page anew loads the batches from the server, so the checks below see what was
    // stored and not the edited rows.
    Panel().OnClickBatchManagement(Cursor());
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Batches().BatchRows().size(), 2u);
    EXPECT_EQ(Batches().BatchRows()[0]->batchName, "Next year");
    EXPECT_EQ(Batches().PublishLinePlace(), 1);
    // The codes come back in the order they were put in, New Leaf first, and now carry the names
    // of their levels.
    ASSERT_EQ(Batches().CodeRows().size(), 2u) << "the first batch opens with its stored codes";
    EXPECT_EQ(Batches().CodeRows()[0]->LabelText(),
              GameSparksQuery::GetFormattedSnapshotCode(nextYear) + " - New Leaf");
    Picture("batches");

    // A batch whose codes do not arrive may not be edited, which would wipe them when saved.
    backend->Stop();
    {
        ExpectedLog failed("", ExpectedLog::Need::Maybe);
        // With the back end stopped, the list of batches stays but the codes of the chosen one
        // cannot be fetched.
        Batches().OnClickBatch(*Batches().BatchRows()[1]);
        ASSERT_TRUE(Idle());
        EXPECT_TRUE(Batches().CodeRows().empty());
        Batches().OnClickAddCode(Cursor());
        EXPECT_EQ(Panel().Page(), SubDialog::ListBatches) << "no prompt";
        // A batch that is not dirty is passed over by the next save, so its stored codes remain.
        EXPECT_FALSE(Batches().BatchRows()[1]->dirty);
    }
    backend->Start();
    // The game has to be signed in again before it can ask for anything.
    ASSERT_TRUE(WaitForBackground(SignedIn));

    // Deleting the batch to come leaves the old one.
    Batches().OnClickBatch(*Batches().BatchRows()[0]);
    ASSERT_TRUE(Idle());
    Batches().OnClickDeleteBatch(Cursor());
    Panel().OnClickModalOk();
    ASSERT_TRUE(WaitForBackground([] { return Batches().BatchRows().size() == 1; }))
        << fmt::format("{}", fmt::join(messages->texts, " | "));
    EXPECT_EQ(Batches().BatchRows()[0]->batchName, "Old favourites");
    EXPECT_EQ(backend->Ok(host, "adminGetBatchList")["batches"].size(), 1u);
}

TEST_F(ModeratorPanelTest, ReportsComeAPageAtATimeAndAPageThatIsGoneFallsBackToTheLast) {
    StartServer(true);
    const BackendUser rat = backend->SignIn("rat", "Rat");
    std::string longChat;
    for (int line = 0; line < 40; ++line) longChat += "Rat: line " + std::to_string(line) + "\n";
    // 41 reports at 20 a page make pages of 20, 20 and 1. The one sent last has the long chat log
    // and so stands in the first row, the one opened below.
    for (int i = 0; i < 41; ++i) {
        const BackendUser player = backend->SignIn("player " + std::to_string(i), "Player");
        backend->Ok(player, "SubmitUserReport",
                    {{"reportedID", rat.id}, {"reportReason", i % 5}, {"reportChatLog", i == 40 ? longChat : ""}});
    }
    OpenThePanel();
    Panel().OnClickViewUserReports();
    ASSERT_TRUE(Idle());
    AdminReportList& list = Reports().CurrentReportList();
    EXPECT_EQ(Text("Reports/Main/List/Paging/Page"), "Page 1/3");
    EXPECT_EQ(list.RowCount(), 20);

    // The wheel scrolls whatever part of the page the mouse is over: the rows, or the report that is open.
    InPanel("Reports/Main/List/Rows/Scroll/Contents").Children()[0]->Find<AdminReportEntry>()->OnAccept(Cursor());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(InPanel("Reports/Main/List/Pane/Sheet").IsActive());
    const std::string rows = "Reports/Main/List/Rows/Scroll";
    const std::string pane = "Reports/Main/List/Pane/Sheet/Scroll";
    // One area is moved at a time while the other must stay at 0, which shows that the mouse's
    // place chooses between them.
    WheelOver(rows, -1);
    EXPECT_GT(Offset(rows), 0) << "down the rows";
    EXPECT_EQ(Offset(pane), 0);
    WheelOver(pane, -1);
    EXPECT_GT(Offset(pane), 0) << "down the chat log";
    WheelOver(pane, 1);
    EXPECT_EQ(Offset(pane), 0);
    WheelOver(rows, 1);
    EXPECT_EQ(Offset(rows), 0);
    WheelOver("Reports/Main/List/Paging", -1);
    EXPECT_EQ(Offset(rows), 0) << "over neither, nothing scrolls";
    EXPECT_EQ(Offset(pane), 0);
    EXPECT_EQ(Text("Reports/Main/List/Paging/Page"), "Page 1/3") << "nor does the wheel turn the page";
    list.DeselectCurrentEntry();
    list.OnClickPreviousPage(Cursor());
    // Read at once, without waiting: a request would have set the mask, so its absence means that
    // none was sent.
    EXPECT_FALSE(PickableButton::maskAll) << "nothing before the first page";
    list.OnClickNextPage(Cursor());
    ASSERT_TRUE(Idle());
    list.OnClickNextPage(Cursor());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Text("Reports/Main/List/Paging/Page"), "Page 3/3");
    // 41 - 2 * 20 = 1 report is left for the last page.
    EXPECT_EQ(list.RowCount(), 1);
    list.OnClickNextPage(Cursor());
    EXPECT_FALSE(PickableButton::maskAll) << "nothing after the last page";

    // Another moderator sees to half of them meanwhile: the third page is gone, and the last one comes instead.
    const json all = backend->Ok(host, "adminGetUserReports",
                                 {{"startIndex", 0},
                                  {"resultsPerPage", 100},
                                  {"listingType", "latestReports"},
                                  {"hideAcknowledged", 0},
                                  {"playerID", "NULL"}});
    // Acknowledged reports leave the list, so 41 - 21 = 20 remain, exactly one page.
    for (size_t i = 0; i < 21; ++i) {
        backend->Ok(host, "adminSetUserReportAcknowledged",
                    {{"recordID", all["returnedEntries"][i]["recordID"]}, {"acknowledged", 1}});
    }
    // The list still stands on its third page when it asks again. It must end on the last page
    // there is, not on an empty one.
    Reports().OnClickRefresh();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Text("Reports/Main/List/Paging/Page"), "Page 1/1");
    EXPECT_EQ(list.RowCount(), 20);
}

TEST_F(ModeratorPanelTest, ASaveThatFailsForOneBatchLeavesItEditedAndTheOthersAreSaved) {
    StartServer(true);
    std::vector<std::string> ids;
    // The times rise from Spring to Autumn, so the panel, which puts the latest first, shows
    // Autumn, Summer, Spring.
    for (const auto& [name, ticks] : std::vector<std::pair<std::string, int64_t>>{
             {"Spring", 637505606400000000LL}, {"Summer", 637605606400000000LL}, {"Autumn", 637705606400000000LL}}) {
        ids.push_back(backend->Ok(
            host, "adminSubmitLevelBatch",
            {{"name", name}, {"codeList", json::array()}, {"publishAfter", ticks}, {"batchID", "NULL"}})["SetBatchID"]);
    }
    OpenThePanel();
    Panel().OnClickBatchManagement(Cursor());
    ASSERT_TRUE(Idle());
    // A copy of the rows, whose references are still at hand after the save.
    const std::vector<Ref<FeaturedBatchEntry>> rows = Batches().BatchRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const Ref<FeaturedBatchEntry>& row : rows) {
        Batches().OnClickBatch(*row);
        // The codes must have arrived before the name is changed, as a batch without them may not
        // be edited.
        ASSERT_TRUE(Idle());
        Batches().OnClickFeaturedBatchName(Cursor());
        Answer(row->batchName + " again");
        EXPECT_TRUE(row->dirty);
    }
    // Deleted behind the panel's back. rows[1] is Summer, the middle one, so one save comes before
    // the failing one and one after it.
    backend->Ok(host, "adminDeleteFeaturedLevelBatch", {{"batchID", rows[1]->batchID}});
    {
        ExpectedLog failed("", ExpectedLog::Need::Maybe);
        Batches().OnClickSaveAll(Cursor());
        ASSERT_TRUE(Idle());
    }
    EXPECT_FALSE(rows[0]->dirty);
    EXPECT_TRUE(rows[1]->dirty) << "the batch that the server no longer has keeps its edits";
    EXPECT_FALSE(rows[2]->dirty) << "a failed save does not stop the next";
    const json stored = backend->Ok(host, "adminGetBatchList");
    std::vector<std::string> names;
    for (const json& batch : stored["batches"]) names.push_back(batch["name"]);
    // Both others carry their new names, and the failed save did not create Summer anew.
    EXPECT_EQ(names, (std::vector<std::string>{"Autumn again", "Spring again"}));
}

TEST_F(ModeratorPanelTest, TheWheelScrollsTheBatchesOrTheCodesUnderTheMouse) {
    StartServer(true);
    OpenThePanel();
    Panel().OnClickBatchManagement(Cursor());
    ASSERT_TRUE(Idle());
    // Twelve batches and nine codes are enough to overflow both areas; contents that fit would
    // have nothing to scroll. None of it is saved.
    for (int batch = 0; batch < 12; ++batch) {
        Batches().OnClickAddNewBatch(Cursor());
        Answer("Batch " + std::to_string(batch));
    }
    for (int code = 0; code < 9; ++code) {
        // The codes all go to the batch added last, which is the current one.
        Batches().OnClickAddCode(Cursor());
        Answer("ABCD000" + std::to_string(code));
    }
    ASSERT_EQ(Batches().CodeRows().size(), 9u);
    const std::string batches = "Batches/List/Scroll";
    const std::string codes = "Batches/Batch/Codes/Scroll";
    // The two areas stand side by side on one page, and a notch over one must leave the other at
    // 0.
    WheelOver(codes, -1);
    EXPECT_GT(Offset(codes), 0);
    EXPECT_EQ(Offset(batches), 0);
    WheelOver(batches, -1);
    EXPECT_GT(Offset(batches), 0);
    WheelOver(codes, 1);
    EXPECT_EQ(Offset(codes), 0);
    WheelOver(batches, 1);
    EXPECT_EQ(Offset(batches), 0);
    Picture("batches_many");
}

TEST_F(ModeratorPanelTest, TheReportsOfALevelAreCountedByReasonAndItsCommentsListedNewestFirst) {
    StartServer(true);
    const BackendUser maker = backend->SignIn("maker", "Maker");
    const std::string code =
        backend->ShareLevel(maker, "Spiky Spires", computer_fixture::SharedFarmLevel(), {{"published", 1}});
    int n = 0;
    for (const auto& [reason, comment] :
         std::vector<std::pair<int, std::string>>{{2, "buy coins at my site"}, {0, ""}, {2, "more ads in the title"}}) {
        // The counter gives each report an account of its own.
        const BackendUser player = backend->SignIn("player " + std::to_string(++n), "Player");
        backend->Ok(player, "submitLevelReport",
                    {{"code", code}, {"reason", reason}, {"comment", comment}, {"deleteReport", 0}});
    }
    // The computer is enough here, because the reports of a level open from the level and not from
    // the panel.
    OpenTheComputer();
    const Ref<PickableBuildButton> level = ChooseShared("Spiky Spires");
    ASSERT_TRUE(level);
    Computer().OpenViewReportsDialog(level.Get());
    ASSERT_TRUE(Idle());
    RunFrames(2);
    ViewReportsDialog& dialog = *Computer().viewReportsDialog;
    Object& breakdown = *dialog.GetObject().FindChild("Panel/Results/Scroll/Contents/Breakdown");
    ASSERT_EQ(breakdown.Children().size(), 2u);
    // Three reports with two reasons make two rows. Spam, given twice, stands above the title
    // reason, given once, although that one has the lower number.
    EXPECT_EQ(breakdown.Children()[0]->FindChild("Reason")->Find<Label>()->Text(), "Spam");
    EXPECT_EQ(breakdown.Children()[0]->FindChild("Count")->Find<Label>()->Text(), "2");
    EXPECT_EQ(breakdown.Children()[1]->FindChild("Reason")->Find<Label>()->Text(), "Offensive/Inappropriate Title");
    Object& comments = *dialog.GetObject().FindChild("Panel/Results/Scroll/Contents/Comments");
    ASSERT_EQ(comments.Children().size(), 2u) << "a report without a comment has no row";
    // The last report sent comes first, and its row holds the type beside the comment.
    const std::string newest = comments.Children()[0]->FindChild("Label")->Find<Label>()->Text();
    EXPECT_NE(newest.find("Comment: more ads in the title"), std::string::npos) << newest;
    EXPECT_NE(newest.find("Type: Spam"), std::string::npos) << newest;
    Picture("level_reports");
    comments.Children()[0]->Find<PickableButton>()->OnAccept(Cursor());
    EXPECT_EQ(Clipboard::Text(), "more ads in the title") << "the comment alone";
    dialog.GetObject().FindChild("Panel/Copy")->Find<PickableButton>()->OnAccept(Cursor());
    // The copy button puts the level's name and its code in the players' form on the clipboard,
    // replacing the comment.
    EXPECT_EQ(Clipboard::Text(), "Spiky Spires (" + GameSparksQuery::GetFormattedSnapshotCode(code) + ")");
    Computer().CloseViewReportsDialog();
    RunFrames(2);
    // Closing hides the panel; the dialog's object stays and can still be asked.
    EXPECT_FALSE(dialog.GetObject().FindChild("Panel")->IsActive());
}

}  // namespace
}  // namespace brambleton
