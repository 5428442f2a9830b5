/*
 * Checks the online button on the title's tablet against a back end that the test starts, stops
 * and fills itself. A test first starts a BackendProcess, points the game at its port with
 * PointAt, and only then boots to the tablet, since the address and identity must be in place
 * before the game signs in. From there it waits for the session's state, lets a frame or two pass
 * so that the indicator can take it over, and reads button, spinner and ban notice.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/screens/tablet_main_menu_online_indicator.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/title_playtest.h"

namespace brambleton {
namespace {

/// The title of the real game, against our real back end, which may be up, down, or refusing a banned player.
class MainMenuOnlineIndicatorTest : public TitlePlaytest {
protected:
    // The ban test signs in with the same pair that PointAt writes to the identity file, so the
    // account it bans is the one the game then uses.
    static constexpr const char* deviceId = "0123456789abcdef0123456789abcdef";
    static constexpr const char* deviceSecret = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

    void PointAt(int port) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
        Preferences::SetText("backendForm", "scripts");
        // A known identity, so that a test can ban the player before the game signs in.
        Files::Write(DataFolder::Path() / "identity", std::string(deviceId) + "\n" + deviceSecret + "\n");
    }

    void BootToTheTablet() {
        book = JoinAtTheTitle();
        ASSERT_TRUE(book);
        ASSERT_TRUE(Button().GetObject().IsActive());
    }

    static GameSparksManager& Session() { return *GameSparksManager::Instance(); }
    // Looked up afresh on each call from the book that BootToTheTablet stored, so this and the
    // helpers built on it work only after that.
    Object& Online() const {
        return *book->TabletPage->Find<Tablet>()->GetObject().FindChild(
            "Glass/Content/Sidebar/Panel/Pages/MainMenuHome/PlayOnline");
    }
    TabletButton& Button() const { return *Online().FindChild("Group/Button")->Find<TabletButton>(); }
    TabletMainMenuOnlineIndicator& Indicator() const { return *Online().Find<TabletMainMenuOnlineIndicator>(); }
    bool Spinning() const { return Online().FindChild("Group/Button/Spinner")->IsActive(); }
    // An empty path gives the notice itself, any other a part below it.
    Object& Notice(const std::string& path = "") const {
        return path.empty() ? *Online().FindChild("BanNotice") : *Online().FindChild("BanNotice/" + path);
    }
    std::string NoticeText(const std::string& path) const { return Notice(path).Find<Label>()->Text(); }

    Vec2 ScreenPoint(const Object& object) const {
        return Vec2(Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(object.Position()));
    }
    void ClickOnline() {
        MoveMouse(ScreenPoint(Button().GetObject()));
        RunFrames(4);
        Click(ScreenPoint(Button().GetObject()));
        RunFrames(4);
    }

    Ref<InventoryBook> book;
};

TEST_F(MainMenuOnlineIndicatorTest, TheButtonSpinsWhileTheBackEndSignsInAndIsUsableOnceItHas) {
    BackendProcess backend(Store::SQLite);
    PointAt(backend.Port());
    BootToTheTablet();
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    // The session connects in the background; the indicator needs a frame to copy that state to
    // the button.
    RunFrames(2);
    EXPECT_FALSE(Button().Disabled());
    EXPECT_FALSE(Spinning());
    EXPECT_FALSE(Indicator().BanMessageEnabled());
    Screenshot("online_indicator_enabled");
}

TEST_F(MainMenuOnlineIndicatorTest, ABackEndThatIsDownLeavesTheButtonUsableWithoutASpinner) {
    BackendProcess backend(Store::SQLite);
    PointAt(backend.Port());
    // Started first so as to have a real port, then stopped, so that the game finds nobody
    // answering there. The later Start has to answer at the same port, because the game's address
    // is not changed again.
    backend.Stop();
    BootToTheTablet();
    // Waits for the attempt to end, not to succeed; the check below then confirms that it failed.
    ASSERT_TRUE(WaitForBackground([] { return !Session().Connecting(); }));
    RunFrames(2);
    EXPECT_FALSE(Session().Connected());
    EXPECT_FALSE(Button().Disabled());
    EXPECT_FALSE(Spinning());

    // The unforced check with the session down answers nothing, and gives the button back.
    bool answered = false;
    Indicator().OnClickPlayOnlineButton([&](bool) { answered = true; });
    RunFrames(2);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Indicator().Rechecking());
    EXPECT_FALSE(Button().Disabled());

    // A sign-in under way spins the button and leaves it usable.
    backend.Start();
    Session().ConnectNow();
    // A single frame, because the spinner has to be caught while the sign-in is still under way.
    RunFrames(1);
    EXPECT_TRUE(Spinning());
    EXPECT_FALSE(Button().Disabled());
    Screenshot("online_indicator_spinner");
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    RunFrames(2);
    EXPECT_FALSE(Spinning());
}

TEST_F(MainMenuOnlineIndicatorTest, ABannedPlayerSeesTheTimeLeftAndTheReasonInPlaceOfOnlinePlay) {
    BackendProcess backend(Store::SQLite);
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod", "Mod"), "mod", "Mod");
    // This sign-in creates the account and gives its id, so that the ban is already in force when
    // the game itself signs in.
    const BackendUser player = backend.SignIn(deviceId, "Player", deviceSecret);
    backend.Ok(moderator, "BanUser",
               {{"playerID", player.id}, {"durationSeconds", 49 * 3600}, {"permanent", 0}, {"reason", "Rude words"}});
    PointAt(backend.Port());
    BootToTheTablet();
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    EXPECT_LT(Session().MainUserPermissionLevel(), 0);

    bool passed = true, answered = false;
    // No frame runs before the checks, so for a banned player the answer must come within the
    // click itself, and it must be false. The flag answered tells a refusal from no answer at all.
    Indicator().OnClickPlayOnlineButton([&](bool result) { passed = result, answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(passed);
    EXPECT_TRUE(Session().MainUserBanned);
    RunFrames(1);
    EXPECT_TRUE(Indicator().BanMessageEnabled());
    EXPECT_TRUE(Button().Disabled());
    // The button is blocked at once, but the time left and the reason have still to be fetched;
    // until they come the notice shows a spinner in place of the texts.
    EXPECT_TRUE(Notice("Spinner").IsActive());

    ASSERT_TRUE(WaitForBackground([&] {
        // The condition runs a frame itself, so that the notice can take in the reply between two
        // looks.
        RunFrames(1);
        return Notice("Texts").IsActive();
    }));
    EXPECT_FALSE(Notice("Spinner").IsActive());
    // The ban of 49 hours is 2 * 24 + 1, hence 2 days and 1 hour.
    EXPECT_EQ(NoticeText("Texts/TimeLeft"), "Ends in 2 d 1 h");
    EXPECT_EQ(NoticeText("Texts/Reason"), "Rude words");
    EXPECT_FALSE(Notice("Texts/Permanent").IsActive());
    // The session is connected, which would normally turn the button on, so a few more frames must
    // pass without that happening.
    RunFrames(2);
    EXPECT_TRUE(Button().Disabled()) << "the mirror of a connected session keeps a banned player's button off";

    // The notice shows only while a cursor rests on the button.
    MoveMouse(ScreenPoint(Button().GetObject()));
    RunFrames(6);
    EXPECT_EQ(Notice().Find<CanvasGroup>()->alpha, 1.f);
    Screenshot("online_indicator_banned");
    // The point (5, 5) is away from the button, so the notice has to be fully faded out again
    // after these frames.
    MoveMouse(Vec2(5, 5));
    RunFrames(6);
    EXPECT_EQ(Notice().Find<CanvasGroup>()->alpha, 0.f);

    // A ban for good shows its own caption, whatever the hours say.
    Indicator().ShowBan(-1, "Again");
    EXPECT_TRUE(Notice("Texts/Permanent").IsActive());
    EXPECT_FALSE(Notice("Texts/TimeLeft").IsActive());
}

TEST_F(MainMenuOnlineIndicatorTest, TheTimeLeftOfABanReadsInDaysAndHours) {
    BackendProcess backend(Store::SQLite);
    PointAt(backend.Port());
    BootToTheTablet();
    // Hours split into days and a rest: 24 is 1 day and 0 hours, 49 is 2 days and 1 hour. With 0
    // hours the text still says 1 hour, so a ban in force does not read as ended.
    for (auto [hours, text] : {std::pair{0, "Ends in 0 d 1 h"}, {24, "Ends in 1 d 0 h"}, {49, "Ends in 2 d 1 h"}}) {
        // ShowBan fills in the text directly, so neither a sign-in nor a frame is waited for.
        Indicator().ShowBan(hours, "r");
        EXPECT_EQ(NoticeText("Texts/TimeLeft"), text) << hours;
    }
}

}  // namespace
}  // namespace brambleton
