/*
 * Checks that the menu book's play-online button follows the state of the back-end session. Each
 * test runs a real back-end process, points the game's preferences at it and boots to the title,
 * where the book is opened at its start page. The back end is stopped, started or given a ban at
 * set points, and the tests read the button's collider, caption colour, spinner and ban notice.
 * Background work has to finish before most checks, so they wait for the session first and then
 * run a few frames for the button to catch up.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/label.h"
#include "game/lobby/main_menu_online_indicator.h"
#include "game/lobby/switch_connect_button.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/page_types.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "server/backend_process.h"
#include "support/expected_log.h"
#include "support/title_playtest.h"

namespace brambleton {
namespace {

/// The menu book's play-online button at the title of the real game, against our real back end.
class MainMenuOnlineStateTest : public TitlePlaytest {
protected:
    // The same identity is written for the game and used to sign in the player who gets banned, so
    // both are one user to the back end.
    static constexpr const char* deviceId = "fedcba9876543210fedcba9876543210";
    static constexpr const char* deviceSecret = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

    // The address and the identity have to be stored before JoinAtTheTitle boots the game, which
    // signs in with them. The indicator is looked up with inactive objects included, so it is
    // found even if its part of the book is hidden.
    void BootAt(const BackendProcess& backend) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend.Port()));
        Preferences::SetText("backendForm", "scripts");
        Files::Write(DataFolder::Path() / "identity", std::string(deviceId) + "\n" + deviceSecret + "\n");
        book = JoinAtTheTitle();
        ASSERT_TRUE(book);
        book->GotoPage(PageTypes::StartPage, true, false);
        RunSeconds(1.5);
        button = &book->GetObject().FindAllInChildren<MainMenuOnlineIndicator>(Inactive::Include).front()->GetObject();
    }

    static GameSparksManager& Session() { return *GameSparksManager::Instance(); }
    MainMenuOnlineIndicator& Indicator() const { return *button->Find<MainMenuOnlineIndicator>(); }
    bool Usable() const { return button->Find<BoxCollider>()->IsEnabled(); }
    Color Caption() const { return button->FindChild("Label")->Find<Label>()->color; }
    bool Spinning() const { return button->FindChild("Spinner")->IsActive(); }
    Object& Banned() const { return *button->Parent()->FindChild("Banned"); }

    Ref<InventoryBook> book;
    Ref<Object> button;
};

TEST_F(MainMenuOnlineStateTest, TheButtonIsGreyUntilTheBackEndHasSignedInAndAPressWaitsForIt) {
    BackendProcess backend(Store::SQLite);
    // Stopping a back end that was already made gives the game an address where nothing answers
    // yet, and where Start can bring it up later.
    backend.Stop();
    BootAt(backend);
    // Waits for the first attempt to end, not to succeed, because a running attempt would show the
    // spinner.
    ASSERT_TRUE(WaitForBackground([] { return !Session().Connecting(); }));
    RunFrames(2);
    EXPECT_FALSE(Usable());
    EXPECT_EQ(Caption(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(Spinning());

    // The connect switch, pressed while the back end is down, answers at once and stays working.
    SwitchConnectButton& connect = *button->Find<SwitchConnectButton>();
    {
        // The log is expected only within this block, so just this one press is counted. The
        // frames run inside it to catch an answer that comes a little later.
        ExpectedLog answer("MainUserOnlinePermissionsValid: False");
        connect.TryConnect(nullptr);
        RunFrames(2);
        EXPECT_EQ(answer.Count(), 1);
    }
    EXPECT_TRUE(button->Find<PickableButton>()->DeactivatedInBook());

    backend.Start();
    Session().ConnectNow();
    // A single frame is enough for the spinner to appear, and the button is looked at before the
    // sign-in has had time to finish.
    RunFrames(1);
    EXPECT_TRUE(Spinning());
    EXPECT_FALSE(Usable());
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    RunFrames(2);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Caption(), Color(1, 1, 1, 1));
    EXPECT_FALSE(Spinning());
    Screenshot("book_online_enabled");
}

TEST_F(MainMenuOnlineStateTest, ABackEndThatWasDownAtTheStartIsSignedInToOnceItAnswersWhileTheTitleShows) {
    BackendProcess backend(Store::SQLite);
    backend.Stop();
    BootAt(backend);
    ASSERT_TRUE(WaitForBackground([] { return !Session().Connecting(); }));
    // The button asks for a try every few seconds, each of which fails while the back end is away.
    RunSeconds(8);
    EXPECT_FALSE(Session().Connected());
    EXPECT_FALSE(Usable());

    // Unlike the test above, nothing here calls ConnectNow, so the connection has to come from the
    // button's own repeated tries.
    backend.Start();
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    RunFrames(2);
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Caption(), Color(1, 1, 1, 1));
}

TEST_F(MainMenuOnlineStateTest, ABannedPlayersPressIsRefusedAndTheNoticeShowsTheBan) {
    BackendProcess backend(Store::SQLite);
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod", "Mod"), "mod", "Mod");
    // The player is signed in and banned before the game boots, so the ban already stands when the
    // game signs in as the same user.
    const BackendUser player = backend.SignIn(deviceId, "Player", deviceSecret);
    backend.Ok(moderator, "BanUser",
               {{"playerID", player.id}, {"durationSeconds", 0}, {"permanent", 1}, {"reason", "Cheating"}});
    BootAt(backend);
    ASSERT_TRUE(WaitForBackground([] { return Session().Connected(); }));
    RunFrames(2);
    EXPECT_TRUE(Usable()) << "a connected session leaves the button usable, banned or not";

    // Starts as true so that false can only come from the callback, which must therefore have run
    // before the call returned.
    bool passed = true;
    Indicator().OnClickPlayOnlineButton([&](bool result) { passed = result; });
    EXPECT_FALSE(passed);
    EXPECT_FALSE(PickableButton::maskAll) << "a refused check gives the buttons back";
    RunFrames(1);
    EXPECT_TRUE(Banned().IsActive());
    // The notice opens at once, but its texts come later. Each look runs a frame first so that the
    // notice can update.
    ASSERT_TRUE(WaitForBackground([&] {
        RunFrames(1);
        return Banned().FindChild("Texts")->IsActive();
    }));
    // A permanent ban shows its own line in place of the time left, although a duration of 0 was
    // sent along with it.
    EXPECT_TRUE(Banned().FindChild("Texts/Permanent")->IsActive());
    EXPECT_FALSE(Banned().FindChild("Texts/TimeLeft")->IsActive());
    EXPECT_EQ(Banned().FindChild("Texts/Reason")->Find<Label>()->Text(), "Cheating");
    RunFrames(2);
    Screenshot("book_online_banned");
}

}  // namespace
}  // namespace brambleton
