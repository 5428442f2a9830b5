// What the rule dialog shows and steps for the player's own options, without a session.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/widgets/tablet_button.h"
#include "support/game_languages.h"

namespace brambleton {
namespace {

// Opens the options dialog on one rule at a time, steps it with plus and minus or picks a choice,
// and checks the outcome where it takes effect: in the game settings, the screen state or the line
// on the options page. Stepped values are confirmed with OnAccept, while a picked choice counts
// without it. Settings, screen and language are shared by the whole process, so several tests set
// their own starting value or put back what they changed. The later tests follow the back action
// and the language page.
TEST_F(OptionsTest, TheIdleKickTimeStepsRoundItsTableAndATimeOutsideItOpensAtTheFirst) {
    GoTo(Options());
    GameSettings& settings = GameSettings::GetInstance();
    settings.AFKAutoKickTime = 30;
    OpenOption(TabletRule::OnlineSettingsAFKKickTime);
    std::vector<std::string> shown{DialogLabel()};
    // Six presses go once round the six entries, so the list of seven labels begins and ends with
    // 30 s. The order also shows that 15 s follows "No limit", which is stored as 0.
    for (int press = 0; press < 6; ++press) {
        Dialog().OnClickPlus();
        shown.push_back(DialogLabel());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"30 s", "60 s", "90 s", "120 s", "No limit", "15 s", "30 s"}));
    Dialog().OnClickMinus();
    EXPECT_EQ(DialogLabel(), "15 s");
    Dialog().OnClickMinus();
    EXPECT_EQ(DialogLabel(), "No limit");
    Dialog().OnAccept();
    RunSeconds(0.5);
    EXPECT_EQ(settings.AFKAutoKickTime, 0);
    EXPECT_EQ(Shown("OptionsScreen", "Pages/Online/Lines/Kick/Line/Value"), "No limit");

    // The table has no 45, so the dialog falls back to 30 s. Accepting it untouched must keep the
    // 45 and not write the 30 that is merely shown.
    settings.AFKAutoKickTime = 45;
    settings.CurrentLobbyAFKAutoKickTime = 45;
    OpenOption(TabletRule::OnlineSettingsAFKKickTime);
    EXPECT_EQ(DialogLabel(), "30 s");
    Dialog().OnAccept();
    RunSeconds(0.5);
    EXPECT_EQ(settings.AFKAutoKickTime, 45) << "OK without a step changes nothing";
}

TEST_F(OptionsTest, QualityWrapsBothWaysAndVerticalSyncOnSetsACountOfOne) {
    GoTo(Options());
    // A texture limit of 0 reads as High. Plus then gives Low and Medium, two steps of minus
    // return to High, and a third wraps to Medium, which is stored as a limit of 1.
    Screen::SetTextureLimit(0);
    OpenOption(TabletRule::OptionQuality);
    EXPECT_EQ(DialogLabel(), "High");
    Dialog().OnClickPlus();
    EXPECT_EQ(DialogLabel(), "Low");
    Dialog().OnClickPlus();
    EXPECT_EQ(DialogLabel(), "Medium");
    Dialog().OnClickMinus();
    Dialog().OnClickMinus();
    EXPECT_EQ(DialogLabel(), "High");
    Dialog().OnClickMinus();
    EXPECT_EQ(DialogLabel(), "Medium");
    Dialog().OnAccept();
    RunSeconds(0.5);
    EXPECT_EQ(Screen::TextureLimit(), 1);

    // Switched off first, so that choosing On is a real change whatever the state before the test.
    Screen::SetVSync(false);
    OpenOption(TabletRule::OptionVsync);
    Dialog().OnSelectChoice(1);
    RunSeconds(0.5);
    EXPECT_TRUE(Screen::VSync());
    EXPECT_EQ(Shown("OptionsScreen", "Pages/Graphics/Lines/VSync/Value"), "On");
}

TEST_F(OptionsTest, ResolutionStepsOnlyThroughTheDisplaysModesAndAnEmptyListStepsNowhere) {
    GoTo(Options());
    OpenOption(TabletRule::OptionResolution);
    const std::string before = DialogLabel();
    EXPECT_EQ(before, TabletOptionsScreen::GetFormattedResolutionString(Screen::Width(), Screen::Height(),
                                                                        Screen::DisplayResolution().refreshRate));
    Dialog().OnClickPlus();
    if (TabletOptionsScreen::ValidResolutions().empty()) {
        EXPECT_EQ(DialogLabel(), before) << "without modes there is nothing to step to";
    } else {
        // The next mode after the current one, or the first when the current one is none of them.
        const std::vector<Resolution>& valid = TabletOptionsScreen::ValidResolutions();
        const int current = TabletOptionsScreen::GetResIndex(Screen::Width(), Screen::Height(),
                                                             Screen::DisplayResolution().refreshRate);
        // With three modes and the last one current, (2 + 1) % 3 gives index 0, the first mode. A
        // negative index means that the current mode is not in the list, and plus then starts at 0
        // as well.
        const Resolution& next = valid[current < 0 ? 0 : (current + 1) % valid.size()];
        EXPECT_EQ(DialogLabel(),
                  TabletOptionsScreen::GetFormattedResolutionString(next.width, next.height, next.refreshRate));
        Dialog().OnClickMinus();
        // A current mode from outside the list cannot be reached again by stepping through the
        // list, so the way back is checked just for a listed one.
        if (current >= 0) {
            EXPECT_EQ(DialogLabel(), before) << "minus goes back";
        }
    }
    Dialog().OnAccept();
    RunSeconds(0.5);

    // A window made larger or smaller from outside shows its size on the line at the next frame.
    const IVec2 size = Screen::Size();
    Screen::SetSize({1024, 768});
    RunFrames(2);
    EXPECT_EQ(Shown("OptionsScreen", "Pages/Graphics/Lines/Resolution/Value"),
              TabletOptionsScreen::GetFormattedResolutionString(1024, 768, Screen::DisplayResolution().refreshRate));
    // The window gets back the size it had before the resize, so that later tests do not inherit
    // 1024 by 768.
    Screen::SetSize(size);
    RunFrames(2);
}

TEST(ResolutionStepTest, StepsRoundTheModesStartsAtTheFirstFromElsewhereAndWithoutModesGoesNowhere) {
    const std::vector<Resolution> modes{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    struct Case {
        std::vector<Resolution> modes;
        Resolution current;
        int step;
        std::optional<Resolution> next;
    };
    // From 1280x720 at 60, plus gives index 1 and minus wraps to index 2, the largest mode. The
    // same size at 75 is no match, because the refresh rate counts too. From such an unlisted mode
    // either direction leads to index 0, and an empty list gives no mode at all.
    const Case cases[] = {
        {modes, {1280, 720, 60}, 1, Resolution{1600, 900, 60}},
        {modes, {1920, 1080, 60}, 1, Resolution{1280, 720, 60}},
        {modes, {1280, 720, 60}, -1, Resolution{1920, 1080, 60}},
        {modes, {1280, 720, 75}, 1, Resolution{1280, 720, 60}},
        {modes, {1024, 768, 60}, -1, Resolution{1280, 720, 60}},
        {{}, {1280, 720, 60}, 1, std::nullopt},
        {{}, {1280, 720, 60}, -1, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.current.ToString() + (test.step > 0 ? " plus" : " minus"));
        EXPECT_EQ(TabletOptionsScreen::StepResolution(test.modes, test.current, test.step), test.next);
    }
}

TEST_F(OptionsTest, TheLobbysTagAndPrivacyAreChosenAsButtonsAndKeptForTheLobby) {
    GameSettings& settings = GameSettings::GetInstance();
    Options().OpenModalOverlay(TabletRule::LobbyOptionsTag);
    RunSeconds(0.5);
    // The argument is the position of the button in the dialog: 3 stands for custom levels here,
    // and 2 for private in the dialog below. Reordering the choices breaks these numbers.
    Dialog().OnSelectChoice(3);
    RunSeconds(0.5);
    EXPECT_EQ(settings.lobbyTag, LobbyTags::CustomLevels);
    Options().OpenModalOverlay(TabletRule::LobbyOptionsPrivacy);
    RunSeconds(0.5);
    Dialog().OnSelectChoice(2);
    RunSeconds(0.5);
    EXPECT_EQ(settings.lobbyPrivacy, LobbyVisibility::PRIVATE);
}

TEST_F(OptionsTest, BackClosesTheDialogThenThePageThenLeavesTheScreenAndRotatingReturnsToThePage) {
    GoTo(Options());
    Options().OnClickOnlineSettings(nullptr);
    RunSeconds(0.6);
    OpenOption(TabletRule::OnlineSettingsNameDisplay);
    // One press undoes one layer: the first closes the dialog and leaves the page open, the second
    // closes the page. The result tells whether the screen used the press, so false on the main
    // page passes it on to the tablet.
    EXPECT_TRUE(Options().OnPressBack(nullptr));
    RunSeconds(0.5);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(Screen("OptionsScreen", "Pages/Online").IsActive());
    EXPECT_TRUE(Options().OnPressBack(nullptr));
    RunSeconds(0.6);
    EXPECT_FALSE(Screen("OptionsScreen", "Pages/Online").IsActive());
    EXPECT_TRUE(Options().OnRotateRight(nullptr));
    RunSeconds(0.6);
    EXPECT_TRUE(Screen("OptionsScreen", "Pages/Online").IsActive());
    Options().OnPressBack(nullptr);
    RunSeconds(0.6);
    EXPECT_FALSE(Options().OnPressBack(nullptr)) << "on the main page the tablet takes back";
}

TEST_F(OptionsTest, ALanguageButtonSwitchesEveryTextAndTheButtonsWaitWhileItSettles) {
    GoTo(Options());
    EnterPage("OptionsScreen", "Language");
    int heard = 0;
    // Registers itself on construction and must unregister on destruction, as it lives on this
    // test's stack and the event manager would otherwise keep a dead listener. The counter it
    // refers to is declared before it and so outlives it.
    struct Counter : Tracked, IGameEventListener {
        explicit Counter(int& count) : count(count) {
            GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
        }
        ~Counter() { GameEventManager::ChangeListener<LanguageChangeEvent>(this, false); }
        void handleEvent(const GameEvent&) override { ++count; }
        int& count;
    } counter(heard);
    const auto button = [&](const std::string& language) -> TabletButton& {
        return *Screen("OptionsScreen", "Pages/Language/Buttons/" + language).Find<TabletButton>();
    };
    EXPECT_EQ(button("English").GetButtonType(), TabletButton::ButtonType::Simple);
    // A language without text has no button.
    const std::vector<std::string> withText = Localization::Languages();
    for (const Ref<Object>& languageButton : Screen("OptionsScreen", "Pages/Language/Buttons").Children()) {
        EXPECT_EQ(languageButton->IsActiveSelf(), std::ranges::find(withText, languageButton->Name()) != withText.end())
            << languageButton->Name();
    }
    Options().OnClickLanguage("English");
    RunFrames(2);
    EXPECT_EQ(heard, 0) << "the current language changes nothing";

    const std::vector<std::string> languages = Localization::Languages();
    ASSERT_TRUE(std::ranges::find(languages, "German") != languages.end());
    const std::vector<Ref<PickCursor>> cursors = brambleton::Scene::FindAll<PickCursor>();
    ASSERT_FALSE(cursors.empty());
    // Goes through the button's own click event, not straight to OnClickLanguage, so that the link
    // between the button and the screen is tested too. The event needs a real cursor.
    button("German").OnClick.Invoke(*cursors.front());
    // A single frame is enough for the new language to be current, yet short enough to catch the
    // buttons while they are still disabled.
    RunFrames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_TRUE(Options().ChangingLanguage());
    EXPECT_TRUE(button("English").Disabled());
    ASSERT_TRUE(WaitUntil([&] { return !Options().ChangingLanguage(); }, 4));
    EXPECT_FALSE(button("English").Disabled());
    EXPECT_EQ(button("German").GetButtonType(), TabletButton::ButtonType::Simple);
    EXPECT_EQ(button("English").GetButtonType(), TabletButton::ButtonType::Transparent);
    EXPECT_EQ(Shown("OptionsScreen", "Pages/Language/Buttons/German/Label"), "Deutsch");
    EXPECT_NE(Shown("OptionsScreen", "Header/Title"), "Options") << "every text is read again";
    for (const std::string& label : StillInEnglish("German")) ADD_FAILURE() << "still in English: " << label;
    EXPECT_EQ(StatTracker::Instance().GetSaveFileDataForMainUser().language, "German") << "the save keeps it";
    ScreenshotAtBothSizes("options_language_german");
    // The language is global, so English is restored and given time to settle before another test
    // reads its texts.
    Options().OnClickLanguage("English");
    ASSERT_TRUE(WaitUntil([&] { return !Options().ChangingLanguage(); }, 4));
}

TEST_F(OptionsTest, TheLanguageButtonsWaitForSmoothFramesButNoLongerThanThreeSeconds) {
    GoTo(Options());
    EnterPage("OptionsScreen", "Language");
    Options().OnClickLanguage("German");
    RunFrames(10);
    EXPECT_FALSE(Options().ChangingLanguage()) << "smooth frames end the wait after five";

    // Slow frames of 0.1 s: five frames, then at most three seconds.
    Options().OnClickLanguage("English");
    RunFrames(5, 10);
    // At ten frames a second the five frames take 0.5 s, and 2.7 s more stay just below the limit
    // of three. The next 0.5 s bring the wait to 3.2 s, past the limit, so the buttons must be
    // free although the frames are still slow.
    RunSeconds(2.7, 10);
    EXPECT_TRUE(Options().ChangingLanguage());
    RunSeconds(0.5, 10);
    EXPECT_FALSE(Options().ChangingLanguage());
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

}  // namespace
}  // namespace brambleton
