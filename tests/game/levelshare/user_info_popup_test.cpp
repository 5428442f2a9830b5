/*
 * Opens the user info pop-up over a bare canvas and checks which players get a row, how it closes
 * and what it does to the menus beneath. Open spawns the pop-up, lets frames pass and hands it the
 * players; Rows then collects the entries it made. The button called other stands in for a menu
 * under the pop-up, so its IsButtonAllowed tells whether the pop-up is holding the menus back. The
 * masks behind that answer belong to the PickableButton class and outlast a test. A last test
 * needs no pop-up: it builds player lists from parallel lists and from best times.
 */
#include "game/levelshare/players/user_info_popup.h"

#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using UserInfo = UserInfoPopup::UserInfo;
using EntryType = UserInfoPopupEntry::EntryType;

const UserInfo Wren{.username = "Wren", .GSID = "gs-1", .platformID = "w-1", .platform = SocialPlatform::Android};
const UserInfo Moss{.username = "Moss", .GSID = "gs-2", .platformID = "m-2", .platform = SocialPlatform::Steam};
// Shares Wren's platform, so a missing row for this player can come from shouldBeAnonymous alone
// and not from the platform.
const UserInfo Hidden{
    .username = "Hidden", .GSID = "gs-3", .platform = SocialPlatform::Android, .shouldBeAnonymous = true};

/// The pop-up as a challenge board opens it: over a canvas, without a level browser.
class UserInfoPopupTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        board = Spawn(R"(<object name="Board" scale="0.01"><Canvas/><UiRect size="1200 900"/></object>)");
        other = Spawn(R"(<object name="Other"><BoxCollider size="1 1" trigger="true"/><PickableButton/></object>)")
                    ->Find<PickableButton>();
        RunFrames();
    }
    // The masks are shared by the whole class, so one left set would bar buttons in the next test.
    void TearDown() override { PickableButton::ResetMasks(); }

    Ref<UserInfoPopup> Open(const std::vector<UserInfo>& users) {
        Ref<UserInfoPopup> popup =
            Template<UserInfoPopup>("levelshare/user_info_popup").Instantiate({.parent = board.Get()});
        RunFrames();
        popup->Show(users, nullptr);
        // The Ref turns false once the pop-up is destroyed, which is how the tests see that it
        // closed.
        return popup;
    }

    static std::vector<Ref<UserInfoPopupEntry>> Rows(const UserInfoPopup& popup) {
        return popup.GetObject().FindAllInChildren<UserInfoPopupEntry>();
    }

    Ref<Object> board;
    Ref<PickableButton> other;
};

TEST_F(UserInfoPopupTest, EachPlayerOfThisPlatformGetsOneProfileRowAndOnlyTheRowsCanBePicked) {
    const Ref<UserInfoPopup> popup = Open({Wren, Moss, Wren});
    const std::vector<Ref<UserInfoPopupEntry>> rows = Rows(*popup);
    ASSERT_EQ(rows.size(), 1u) << "Moss plays elsewhere, and Wren is named once";
    EXPECT_EQ(rows[0]->Type(), EntryType::ShowProfileFor);
    EXPECT_EQ(rows[0]->User().GSID, "gs-1");
    EXPECT_EQ(rows[0]->GetObject().FindChild("Header")->Find<Label>()->Text(),
              Localization::Translate("Snapshot/UserInfo/ShowProfileFor"));
    EXPECT_EQ(rows[0]->GetObject().FindChild("Name")->FindInChildren<Label>()->Text(), "Wren");
    EXPECT_TRUE(rows[0]->IsButtonAllowed());
    EXPECT_FALSE(other->IsButtonAllowed()) << "the menus under it wait";

    // The layout settles over a few frames, so the two sizes are compared after them and not right
    // after Show.
    RunFrames(4);
    EXPECT_EQ(rows[0]->Find<BoxCollider>()->Size(), rows[0]->Find<UiRect>()->Size())
        << "the pick area follows the laid-out row";

    // On this platform a picked profile row ends in a log line; the pop-up must close and free the
    // menus all the same.
    const ExpectedLog viewer("Could not open profile for user Wren -- not implemented on platform");
    popup->OnClickEntry(1, *rows[0]);
    RunFrames();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(other->IsButtonAllowed());
}

TEST_F(UserInfoPopupTest, WithNoRowToOfferItClosesAtOnceAndLeavesTheMenusAsTheyWere) {
    // Set before the pop-up opens, so there is an earlier mask to keep. The third button below is
    // outside that mask and would be allowed if closing had wiped it.
    PickableButton::AllowOnlyButtons({other});
    const ExpectedLog nothing("No entries inserted");
    // Moss drops out by platform and Hidden by anonymity, which leaves no row.
    const Ref<UserInfoPopup> popup = Open({Moss, Hidden});
    RunFrames();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(other->IsButtonAllowed());
    const Ref<PickableButton> third =
        Spawn(R"(<object name="Third"><PickableButton/></object>)")->Find<PickableButton>();
    EXPECT_FALSE(third->IsButtonAllowed()) << "the masks that were set stay set";
}

TEST_F(UserInfoPopupTest, TheBackgroundTheNotebookAndAScoreboardEachCloseItAndFreeTheMenus) {
    const std::vector<std::function<void()>> closers = {
        [] { GameEventManager::SendEvent(PickCursorClickedBackgroundEvent{}); },
        [] { GameEventManager::SendEvent(NoteBookDisplayEvent{.Opened = true}); },
        [] { GameEventManager::SendEvent(ScoreboardEvent{}); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        const Ref<UserInfoPopup> popup = Open({Wren});
        RunFrames();
        // Without this check the last one would also pass for a pop-up that never held the menus
        // back.
        ASSERT_FALSE(other->IsButtonAllowed());
        closers[i]();
        RunFrames();
        EXPECT_FALSE(popup) << i;
        EXPECT_TRUE(other->IsButtonAllowed()) << i;
    }
}

TEST_F(UserInfoPopupTest, UserListsComeFromParallelListsAndFromBestTimes) {
    // The first player has two platform entries and comes out as Steam with "s-1"; the second has
    // none and comes out as Undefined.
    const std::vector<GSData> platforms = {GSData::FromJson(R"({"XB": "x-1", "ST": "s-1"})"), GSData()};
    const std::optional<std::vector<UserInfo>> users =
        UserInfoPopup::GetUserList({"Wren", "Moss"}, {"gs-1", "gs-2"}, platforms);
    ASSERT_TRUE(users);
    ASSERT_EQ(users->size(), 2u);
    EXPECT_EQ((*users)[0].platform, SocialPlatform::Steam);
    EXPECT_EQ((*users)[0].platformID, "s-1");
    EXPECT_EQ((*users)[1].platform, SocialPlatform::Undefined);
    {
        // One name against two ids gives no list at all, rather than a list cut to the shorter
        // length.
        const ExpectedLog uneven("Lists have different lengths!");
        EXPECT_FALSE(UserInfoPopup::GetUserList({"Wren"}, {"gs-1", "gs-2"}, platforms));
    }

    ChallengeTimeData time;
    time.playerNames = {"Wren", "Moss", "Ida"};
    time.playerIds = {"gs-1", "gs-2", "gs-4"};
    time.platformIds = platforms;
    // Unlike the parallel lists above, a short platform list is accepted here: Ida, the third of
    // three players with two platforms, keeps name and id and gets an Undefined platform with an
    // empty id.
    const ExpectedLog fewer("Fewer platforms returned than players: 2 < 3");
    const std::vector<UserInfo> players = UserInfoPopup::GetUserListFromChallengeTimeData(time);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[2].username, "Ida");
    EXPECT_EQ(players[2].GSID, "gs-4");
    EXPECT_EQ(players[2].platform, SocialPlatform::Undefined);
    EXPECT_EQ(players[2].platformID, "");
    // The shortfall is logged once for the list.
    EXPECT_EQ(fewer.Count(), 1);
}

}  // namespace
}  // namespace brambleton
