// The pause tablet's page about the custom level being played, with our back end: a level kept on this device gets a
// code from it, is marked as a favourite, and, played again as a challenge with its code, is kept as a copy.

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/system/os/clipboard.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/tablet/tablet.h"
#include "game/tablet/tablet_loaded_level_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/expected_log.h"
#include "support/online/shared_level_test.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

class LoadedLevelTest : public SharedLevelTest {
protected:
    LoadedLevelTest() : SharedLevelTest(1) {}

    /// Builds, keeps the level on this device under that name, and plays it again in that mode.
    void PlayAKeptLevel(const std::string& name, GameMode mode, bool signIn = true) {
        // The sign-in comes before the building, so the game already has its back end when the
        // level is kept. Passing false plays the same steps without one.
        if (signIn) StartServerAndSignIn();
        BuildInFreePlay();
        const Ref<TabletSaveAndShareScreen> keeper = OpenSaveAndShare();
        ASSERT_TRUE(keeper);
        Object& form = keeper->GetObject();
        ClickOnScreen(form, "ShareLocal/Local");
        // The level is kept as a challenge even when it is then played in free play, so the type
        // and the mode can differ.
        ClickOnScreen(form, "Form/LevelType/Challenge");
        form.FindChild("Form/Name/Field")->Find<TextField>()->SetText(name);
        ClickOnScreen(form, "Form/KeepHere/Go");
        // The play buttons appear once the level has been kept, so this also waits for the save.
        ASSERT_TRUE(WaitUntil([&] { return form.FindChild("Form/Play")->IsActive(); }, 20));
        ClickOnScreen(form, mode == GameMode::CHALLENGE ? "Form/Play/Challenge" : "Form/Play/FreePlay");
        ASSERT_TRUE(WaitForTheLevelAgain(mode));
    }

    [[nodiscard]] bool WaitForTheLevelAgain(GameMode mode) {
        // A challenge may be played again as a challenge. The old round would then meet the
        // condition at once, so the change gets a second to begin.
        RunSeconds(1);
        // The order counts: the match is asked for its phase only after a GameControl is known to
        // be there.
        return WaitUntil(
            [mode] {
                return GameSettings::GetInstance().GameMode() == mode && GameControl::Current() &&
                       Match().Phase() != GamePhase::NONE && TabletLoadedLevelScreen::Instance();
            },
            30);
    }

    /// Opens the pause tablet on the page.
    TabletLoadedLevelScreen& OpenPage() {
        RunSeconds(1);
        Press(1, PauseButton);
        RunSeconds(1.5);
        // Looked up on each call, since playing a level again can bring a new page. After a
        // replay, open the page again instead of using an older reference.
        TabletLoadedLevelScreen& screen = *TabletLoadedLevelScreen::Instance();
        Match().InventoryBook()->TabletPage->Find<Tablet>()->GotoScreen(&screen);
        RunSeconds(1);
        return screen;
    }

    // Goes through the current page each time, so unlike a kept reference it still finds its part
    // after a replay.
    static Object& Part(const std::string& path) {
        return *TabletLoadedLevelScreen::Instance()->GetObject().FindChild(path);
    }
    static std::string TextOf(const std::string& path) { return Part(path).Find<TabletTextLabel>()->text(); }
    // A hidden button and a disabled one both count as not clickable.
    static bool Clickable(const std::string& path) {
        return Part(path).IsActive() && !Part(path).Find<TabletButton>()->Disabled();
    }
    static SaveFileData& Profile() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }
};

TEST_F(LoadedLevelTest, ALevelKeptHereGetsACodeAndBecomesAFavourite) {
    PlayAKeptLevel("Mossy Steps", GameMode::FREEPLAY);
    TabletLoadedLevelScreen& screen = OpenPage();
    Object& page = screen.GetObject();
    EXPECT_TRUE(screen.CurrentlyInSnapshot());
    EXPECT_FALSE(screen.UsingCode());
    EXPECT_EQ(TextOf("Name"), "Mossy Steps");
    EXPECT_FALSE(Clickable("Buttons/KeepCopy")) << "the host's own save is kept already";
    EXPECT_EQ(screen.LocalSaveName(), "Mossy Steps");
    EXPECT_FALSE(Part("Play").IsActive()) << "no mode buttons for a level without a code";
    EXPECT_TRUE(Part("Publish/Button").IsActive());

    ClickOnScreen(page, "Buttons/Favourite");
    // A favourite is known by its name and code together, and this level has no code yet.
    EXPECT_TRUE(Profile().IsFavorite("Mossy Steps", ""));
    EXPECT_EQ(TextOf("Buttons/Favourite/Label"), "Take out of favourites");
    ScreenshotAtBothSizes("loaded_level_kept_here");

    ClickOnScreen(page, "Publish/Button/Go");
    // The level stays loaded in free play, so the same page is watched until it has its code.
    ASSERT_TRUE(WaitUntil([&] { return screen.UsingCode(); }, 20));
    RunSeconds(1);
    const std::string code = TextOf("Publish/Code/Code/Value");
    // Eight characters and the dash between them.
    EXPECT_EQ(code.size(), 9u) << code;
    EXPECT_TRUE(Part("Publish/Code").IsActive());
    EXPECT_EQ(Clipboard::Text(), code) << "the code is copied once it comes";
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::FREEPLAY) << "only a challenge is played again";
    ScreenshotAtBothSizes("loaded_level_code");

    // The level now has a code, so this click adds a second entry beside the first. The next click
    // takes out just the one with the code.
    ClickOnScreen(page, "Buttons/Favourite");
    EXPECT_TRUE(Profile().IsFavorite("Mossy Steps", "")) << "a favourite with a code is another entry";
    EXPECT_TRUE(Profile().IsFavorite("Mossy Steps", code));
    ClickOnScreen(page, "Buttons/Favourite");
    EXPECT_FALSE(Profile().IsFavorite("Mossy Steps", code));
    EXPECT_EQ(TextOf("Buttons/Favourite/Label"), "Add to favourites");
}

TEST_F(LoadedLevelTest, AChallengeGetsItsCodeAndIsPlayedAgainWithItAndACopyTakesAFreeName) {
    PlayAKeptLevel("Windy Wall", GameMode::CHALLENGE);
    TabletLoadedLevelScreen& first = OpenPage();
    ClickOnScreen(first.GetObject(), "Publish/Button/Go");
    // For a challenge the upload starts the level again by itself, so the first page is not used
    // from here on.
    ASSERT_TRUE(WaitForTheLevelAgain(GameMode::CHALLENGE));
    // Read from the game's state, which carries the code over into the new round.
    const std::string code = GameState::GetInstance().currentSnapshotInfo.snapshotCode;
    EXPECT_EQ(code.size(), 9u) << "played again with the code it got";

    TabletLoadedLevelScreen& screen = OpenPage();
    EXPECT_TRUE(screen.UsingCode());
    EXPECT_EQ(TextOf("Publish/Code/Code/Value"), code);
    EXPECT_TRUE(Part("Play").IsActive()) << "the host may play a level with a code in another mode";
    ASSERT_TRUE(Clickable("Buttons/KeepCopy")) << "this device keeps no copy with that code";
    {
        // One save is on this device; allowed only that many, it keeps no copy.
        const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
        GameSettings& settings = GameSettings::GetInstance();
        // Sets the limit to 1 and keeps the old one. The save this level came from already fills
        // it, so the next copy is refused.
        const int limit = std::exchange(settings.maxLocalSnapshots, 1);
        const ExpectedLog refused("Too many snapshots! (max: 1 current: 1)");
        ClickOnScreen(screen.GetObject(), "Buttons/KeepCopy");
        // A fixed time, because the refusal is meant to change nothing on the page that could be
        // waited for.
        RunSeconds(1);
        // Put back before the second click, which needs the room.
        settings.maxLocalSnapshots = limit;
        EXPECT_TRUE(messages->Has("This device keeps no more than 1 levels. Delete some to make room."));
        EXPECT_TRUE(screen.LocalSaveName().empty());
        EXPECT_FALSE(QuickSaver::CheckLocalSaveExists("Windy Wall_1.c"));
        EXPECT_TRUE(Clickable("Buttons/KeepCopy"));
        // The refusal must lift the mask again, or the next click would reach no button.
        EXPECT_FALSE(PickableButton::maskAll);
    }
    ClickOnScreen(screen.GetObject(), "Buttons/KeepCopy");
    ASSERT_TRUE(WaitUntil([&] { return !screen.LocalSaveName().empty(); }, 20));
    // The copy takes _1 because Windy Wall is in use. Its name includes the .c, unlike that of a
    // level kept from the form.
    EXPECT_EQ(screen.LocalSaveName(), "Windy Wall_1.c") << "the name of the save it came from is taken";
    EXPECT_TRUE(QuickSaver::CheckLocalSaveExists("Windy Wall_1.c"));
    EXPECT_FALSE(Clickable("Buttons/KeepCopy")) << "one copy is enough";
    ScreenshotAtBothSizes("loaded_level_shared_challenge");
}

TEST_F(LoadedLevelTest, ATooFullLevelGetsNoCodeAndTheButtonsAnswerAgain) {
    PlayAKeptLevel("Mossy Steps", GameMode::FREEPLAY);
    TabletLoadedLevelScreen& screen = OpenPage();
    const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
    GameSettings& settings = GameSettings::GetInstance();
    const int limit = settings.LevelFullnessScoreLimit;
    // With a limit of 0, a level with any pieces counts as too full, so none has to be built up
    // for it.
    settings.LevelFullnessScoreLimit = 0;
    {
        // The block ends the watch for this line, so the refusal has to come while the upload is
        // being tried.
        const ExpectedLog refused("Could not upload snapshot: Too big!");
        ClickOnScreen(screen.GetObject(), "Publish/Button/Go");
        ASSERT_TRUE(WaitUntil([&] { return Part("Publish/Button").IsActive(); }));
    }
    // The settings are shared through one instance, so the limit is put back before the checks.
    settings.LevelFullnessScoreLimit = limit;
    // Exactly one message: the refusal is told once.
    EXPECT_THAT(messages->texts, testing::ElementsAre("This level holds too many pieces to share. Take some away."));
    EXPECT_FALSE(screen.UsingCode());
    EXPECT_FALSE(PickableButton::maskAll);
}

TEST_F(LoadedLevelTest, WithoutTheBackEndEveryShareOnlySaysSo) {
    PlayAKeptLevel("Mossy Steps", GameMode::FREEPLAY, false);
    TabletLoadedLevelScreen& screen = OpenPage();
    const Ref<ShownMessages> messages = Object::Create("Shown messages")->Add<ShownMessages>();
    // Stays in scope for all four attempts, so its count can be compared below.
    const ExpectedLog notSignedIn("Could not get code for local save: Not signed in");
    ClickOnScreen(screen.GetObject(), "Publish/Button/Go");
    // Called directly instead of clicked. Each way of sharing needs a code first and fails at that
    // step, which makes four refusals together with the click above.
    screen.OnClickTwitterShareButton();
    screen.OnClickRedditShareButton();
    screen.OnClickImgurShareButton();
    // Nothing on the page marks the end of four failures, so they get a fixed time.
    RunSeconds(3);
    EXPECT_EQ(notSignedIn.Count(), 4);
    EXPECT_EQ(messages->texts, std::vector<std::string>(4, "The level could not be uploaded. Are you signed in?"));
    EXPECT_TRUE(Part("Publish/Button").IsActive());
    // No link was opened and no picture was sent: sharing stops before either when there is no
    // code.
    EXPECT_TRUE(opened.empty()) << "nothing to post";
    EXPECT_TRUE(imageHost.Uploads().empty());
    EXPECT_FALSE(screen.UsingCode());
}

}  // namespace
}  // namespace brambleton
