/*
 * Runs the booted game up to its main menu and tests two things that lie over it: user messages in
 * the Center and Corner slots, and the loading cover with its level card. Messages are judged by
 * the alpha of their slot, the cover by its state and by the text of its card. The scene is
 * changed or unloaded underneath them, because both have to work across a change of scene.
 */
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/events/user_message_events.h"
#include "game/core/state/game_state.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/menus/user_message_manager.h"
#include "support/expected_log.h"
#include "support/title_backdrop_playtest.h"

namespace brambleton {
namespace {

class CoverAndMessagesTest : public TitleBackdropPlaytest {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        cover = LoadingInterstitialSplash::Instance();
    }

    // 0 means that the slot shows nothing, 1 that its message has faded in fully.
    static float Alpha(const std::string& slot) {
        return Scene::FindPath("Messages/Screen/" + slot)->Find<CanvasGroup>()->alpha;
    }

    /// What the cover's card says, line by line.
    std::string CardText() const {
        std::string text;
        // A card that is switched off gives an empty string. On one that is shown, every label
        // found adds a '|' even if its text is empty, so the bars count the labels.
        if (!cover->GetObject().FindChild("Screen/Card")->IsActive()) return text;
        for (const Label* label : cover->GetObject().FindChild("Screen/Card")->FindAllInChildren<Label>())
            text += label->Text() + '|';
        return text;
    }

    Ref<LoadingInterstitialSplash> cover;
};

TEST_F(CoverAndMessagesTest, MessagesKeepTheLongerTimeAndTiedOnesGoWithTheScene) {
    UserMessageManager& messages = *UserMessageManager::Instance();
    // Game time stands still, so the messages have to fade and run out without it.
    Time::SetScale(0);
    messages.UserMessage("The host has left", 5, UserMsgPriority::lo, false);
    ShowUserMessage({.Text = "Level code copied", .Duration = 1});
    messages.UserMessage("This level is too big to be shared. Take a few pieces out of it, and then try again!", 5,
                         UserMsgPriority::hi, true);
    RunSeconds(3);
    Screenshot("messages");
    EXPECT_EQ(Alpha("Center"), 1);

    // The message posted with true as its last argument leaves with the old scene, and the one
    // posted with false stays. Corner is also still up after 3 seconds although a 1 second message
    // followed the 5 second one, and it is gone once 3.1 more have passed.
    StartIn("Empty");
    EXPECT_EQ(Alpha("Center"), 0);
    EXPECT_EQ(Alpha("Corner"), 1);
    RunSeconds(3.1);
    EXPECT_EQ(Alpha("Corner"), 0);

    const ExpectedLog empty("Empty UserMessage detected!");
    messages.UserMessage("", false);
    RunFrames(5);
    EXPECT_EQ(Alpha("Corner"), 0);
}

TEST_F(CoverAndMessagesTest, MessagesPostedOnTheBusShowInTheirSlot) {
    Time::SetScale(0);
    ShowUserMessage({.Text = "Debug Mode  Enabled", .Duration = 3, .Priority = UserMsgPriority::hi});
    RunSeconds(1.5);
    EXPECT_EQ(Alpha("Center"), 1);
    EXPECT_EQ(Alpha("Corner"), 0);
    RunSeconds(3);
    EXPECT_EQ(Alpha("Center"), 0);
}

TEST_F(CoverAndMessagesTest, AFileReadFromItsBackupIsToldOfToThePlayer) {
    // The load below falls back on a copy that the game kept, so preferences are stored first and
    // then overwritten with XML that breaks off inside a tag.
    Preferences::SetInt("launches", 1);
    Preferences::SetInt("launches", 2);
    Files::Write(DataFolder::Path() / "preferences.xml", "<preferences><entry");
    const ExpectedLog failure("Could not load the stored preferences");
    Preferences::Load();
    // It outlasts the title's opening cards.
    RunSeconds(2);
    EXPECT_GT(Alpha("Center"), 0.9f);
    std::string shown;
    for (const Label* label : Scene::FindPath("Messages/Screen/Center")->FindAllInChildren<Label>())
        shown += label->Text();
    EXPECT_EQ(shown, "preferences.xml was damaged, so the game read the copy it kept before.");
    Screenshot("backup");
}

TEST_F(CoverAndMessagesTest, CoverStaysUntilReleasedEvenWithoutAScene) {
    cover->FadeIn();
    Scene::Unload();
    // A minute with no scene loaded shows that the cover has no time limit of its own and waits
    // for FadeOut.
    RunSeconds(60);
    EXPECT_EQ(cover->State(), UISplashScreen::STATE::SHOW);
    EXPECT_EQ(CardText(), "");
    EXPECT_NE(Screenshot("cover").At(20, 360).ToColor(), Color::Black);

    cover->FadeOut();
    ASSERT_TRUE(WaitUntil([&] { return cover->State() == UISplashScreen::STATE::HIDE; }, 1));
    EXPECT_FALSE(cover->FindInChildren<Canvas>()->IsEnabled());
}

TEST_F(CoverAndMessagesTest, CoverPresentsTheLevelOnceAndForgetsWhatPlayersWrote) {
    PlayedSnapshotInfo& level = GameState::GetInstance().currentSnapshotInfo;
    level = {.snapshotName = "Thistle Leap", .snapshotCode = "ABCD1234", .authorID = "7", .authorDisplayName = "Wren"};
    cover->showLevelInfoNextLoad = true;
    // The title's opening cards lie over the cover while they last, and would be all that the picture shows.
    WaitOutTheTitleCards();
    cover->FadeIn();
    RunSeconds(1.1);
    EXPECT_EQ(CardText(), "Mode: Free Play|Thistle Leap|by|Wren|ABCD-1234|");
    Screenshot("cover_level");
    cover->Hide();
    // Hide empties the name and the author but keeps the mode and the code. The five labels are
    // still there, hence the two empty places between bars.
    EXPECT_EQ(CardText(), "Mode: Free Play||by||ABCD-1234|");
    cover->FadeIn();
    // The request for level info is used up by one fade in, so the second comes without a card.
    EXPECT_EQ(CardText(), "");

    level.snapshotName.clear();
    cover->showLevelInfoNextLoad = true;
    cover->FadeIn();
    // Without a level name the card shrinks from five labels to two.
    EXPECT_EQ(std::ranges::count(CardText(), '|'), 2);
}

}  // namespace
}  // namespace brambleton
