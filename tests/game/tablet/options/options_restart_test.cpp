// Each option that the player chooses on the tablet takes effect at once, and the next run starts with it.

#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/widgets/tablet_slider_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "support/own_process.h"

namespace brambleton {
namespace {

/// Each run boots by itself: the first in a child process, the second in the test's own once the first has ended.
class OptionsRestartTest : public OptionsTest {
protected:
    // Left empty so that nothing boots before the test forks. Each run calls ToTheTablet itself
    // once it is in its own process.
    void SetUp() override {}

    void ToTheTablet() {
        BootToTheTablet();
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    }

    Object& Part(const std::string& path) const { return Screen("OptionsScreen", path); }
    std::string Shown(const std::string& path) const { return OptionsTest::Shown("OptionsScreen", path); }
    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }

    /// The first run: every option away from where it starts, through the dialog and the sliders.
    void ChangeEveryOption() {
        ToTheTablet();
        GoTo(Options());
        // VSync has to start on, or turning it off below would prove nothing.
        ASSERT_TRUE(Screen::VSync());
        // The volumes are kept with the next change that the dialog saves.
        Part("Pages/Main/Music/Slider").Find<TabletSliderButton>()->SetValue(0.3f, true);
        Part("Pages/Main/Sound/Slider").Find<TabletSliderButton>()->SetValue(0.6f, true);
        // The sliders run from 0 to 1 and the audio parameters from 0 to 100, so 0.3 on the slider
        // arrives as 30.
        EXPECT_FLOAT_EQ(Audio::Parameter(Audio::MusicVolume), 30);
        EXPECT_FLOAT_EQ(Audio::Parameter(Audio::EffectsVolume), 60);
        // For the on/off options choice 0 is off and choice 1 is on. Two of them are held the
        // other way round: ShowVersion off is saved as HideVersion true, and Windowed off means
        // full screen.
        ChooseOption(TabletRule::OptionVsync, 0);
        EXPECT_FALSE(Screen::VSync());
        EXPECT_FALSE(Save().VSync);
        ChooseOption(TabletRule::OptionShowVersion, 0);
        EXPECT_TRUE(Save().HideVersion);
        ChooseOption(TabletRule::OptionBackgroundAudio, 1);
        EXPECT_TRUE(Save().BackgroundAudio);
        StepOption(TabletRule::OptionQuality, 1);
        EXPECT_EQ(Screen::TextureLimit(), 2) << "plus on the best quality wraps to the lowest";
        ChooseOption(TabletRule::OptionWindowed, 0);
        EXPECT_TRUE(Screen::IsFullScreen());
        ChooseOption(TabletRule::OnlineSettingsCameraFollows, 1);
        EXPECT_TRUE(ZoomCamera::LocalOnly());
        // The kick time starts at 30 s and each plus adds 30, so three presses go through 60 and
        // 90 to 120.
        StepOption(TabletRule::OnlineSettingsAFKKickTime, 3);
        EXPECT_EQ(GameSettings::GetInstance().AFKAutoKickTime, 120);
        ChooseOption(TabletRule::OnlineSettingsNameDisplay, 2);
        EXPECT_EQ(GameSettings::GetInstance().OnlinePlayerNames, OnlinePlayerNames::AlwaysOff);
        ChooseOption(TabletRule::OnlineSettingsEmotes, 1);
        EXPECT_EQ(GameSettings::GetInstance().OnlineChatEmotes, OnlineChatEmotes::EmotesOnly);
        EXPECT_FALSE(Part("Pages/Online/Lines/CrossPlay").Find<TabletDisableGroup>()->Disabled());
        ChooseOption(TabletRule::CrossPlatformToggle, 0);
        EXPECT_TRUE(GameSettings::GetInstance().CrossPlatformToggle) << "this platform always plays with the others";

        // The labels are found by path whether or not their page is in front. Only the main page
        // has been open so far, so this also checks that a choice rewrites the lines of the
        // Graphics and Online pages. The texts are English, which is why the language changes only
        // after them.
        EXPECT_EQ(Shown("Pages/Main/Switches/ShowVersion/Value"), "Off");
        EXPECT_EQ(Shown("Pages/Main/Switches/BackgroundAudio/Value"), "On");
        EXPECT_EQ(Shown("Pages/Graphics/Lines/VSync/Value"), "Off");
        EXPECT_EQ(Shown("Pages/Graphics/Lines/Quality/Value"), "Low");
        EXPECT_EQ(Shown("Pages/Graphics/Lines/Windowed/Value"), "Off");
        EXPECT_EQ(Shown("Pages/Online/Lines/Camera/Value"), "local players");
        EXPECT_EQ(Shown("Pages/Online/Lines/Kick/Line/Value"), "120 s");
        EXPECT_EQ(Shown("Pages/Online/Lines/Names/Value"), "Never shown");
        EXPECT_EQ(Shown("Pages/Online/Lines/Chat/Value"), "Emotes only");
        EXPECT_EQ(Shown("Pages/Online/Lines/CrossPlay/Line/Value"), "On");
        ScreenshotAtBothSizes("options_changed_low_detail");
        Options().OnClickGraphicsSettings(nullptr);
        RunSeconds(0.6);
        ScreenshotAtBothSizes("options_changed_picture");
        Options().OnPressBack(nullptr);
        RunSeconds(0.6);
        Options().OnClickOnlineSettings(nullptr);
        RunSeconds(0.6);
        ScreenshotAtBothSizes("options_changed_online");
        Options().OnPressBack(nullptr);
        RunSeconds(0.6);
        Options().OnClickLanguage("German");
        // The language changes over several frames, so the run goes on until the screen reports
        // that it is done, for at most 4 s.
        ASSERT_TRUE(WaitUntil([&] { return !Options().ChangingLanguage(); }, 4));
        // The child leaves through _exit soon after this, which would cut off background work that
        // is still going. Waiting for idle workers lets that work finish before the second run
        // reads what was kept.
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    }
};

// The fork comes before either run has booted the game, so the parent knows nothing of the child's
// choices except through what the child saved. A failed check in the child is recorded only in the
// child's memory, so its exit code has to carry the result across.
TEST_F(OptionsRestartTest, EveryOptionTakesEffectAtOnceAndTheNextRunStartsWithIt) {
    if (RanInAProcessOfItsOwn()) return;
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        ChangeEveryOption();
        // _exit does not flush the stdio buffers, so they are flushed by hand to keep the child's
        // failure messages. It also keeps the child from running the rest of the test program,
        // which belongs to the parent.
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    // A child that crashed was ended by a signal and has no exit code, so WIFEXITED is checked
    // before WEXITSTATUS is read. The second run makes sense only if every change was made.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run changed every option";

    ToTheTablet();
    // Nothing has been set in this process, so each value from here on must have been loaded at
    // boot.
    EXPECT_FALSE(Screen::VSync());
    EXPECT_TRUE(Save().HideVersion);
    EXPECT_TRUE(Save().BackgroundAudio);
    EXPECT_TRUE(ZoomCamera::LocalOnly());
    EXPECT_EQ(GameSettings::GetInstance().AFKAutoKickTime, 120);
    EXPECT_EQ(GameSettings::GetInstance().OnlinePlayerNames, OnlinePlayerNames::AlwaysOff);
    EXPECT_EQ(GameSettings::GetInstance().OnlineChatEmotes, OnlineChatEmotes::EmotesOnly);
    EXPECT_TRUE(GameSettings::GetInstance().CrossPlatformToggle);
    EXPECT_FLOAT_EQ(GameSettings::Music, 0.3f);
    EXPECT_FLOAT_EQ(Audio::Parameter(Audio::EffectsVolume), 60);
    GoTo(Options());
    EXPECT_FLOAT_EQ(Part("Pages/Main/Music/Slider").Find<TabletSliderButton>()->Value(), 0.3f);
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    // This run starts in German, so the unit is looked up in the current language instead of being
    // written out as the first run's "120 s" was.
    EXPECT_EQ(Shown("Pages/Online/Lines/Kick/Line/Value"),
              "120 " + Localization::Translate("RuleBook/secondsAbbreviation"));
    Localization::SetCurrentLanguage("English");
}

}  // namespace
}  // namespace brambleton
