// What the rule dialog shows and changes for the player's own options, a report's reason and the online lobby. None
// of these is a match rule: accepting hands the value to the screen that owns it, and tells nobody else.

#include <algorithm>
#include <string>

#include "engine/assets/localization.h"
#include "engine/render/screen.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/data_model.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/net/lobby_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/tablet/options/tablet_options_screen.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/screens/tablet_lobby_options_screen.h"
#include "game/tablet/screens/tablet_twitch_options_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

namespace {

using ReportReason = UserReports::ReportReason;

std::string TitleOf(const char* term) {
    return Localization::Translate(term);
}

/// The idle kick time that this peer may set: its own, unless it joined someone else's session.
int OwnOrLobbyKickTime() {
    // The conditional binds looser than the or, so the test reads as no session or being the host.
    // Only a peer that joined another's session gets the lobby's time.
    const Ref<LobbyManager> session = LobbyManager::instance();
    const GameSettings& settings = GameSettings::GetInstance();
    return !session || session->IsHost() ? settings.AFKAutoKickTime : settings.CurrentLobbyAFKAutoKickTime;
}

// Turns seconds into a position in afkKickerTimes, because the dialog steps through positions and
// not through seconds. 90 gives 2, and 0, which means no limit, gives 4. A time that is not in the
// list, such as 45, gives 0, so the dialog opens at 30 seconds.
int KickTimeIndex(int seconds) {
    const auto& times = TabletModalOverlay::afkKickerTimes;
    const auto found = std::ranges::find(times, seconds);
    return found == times.end() ? 0 : static_cast<int>(found - times.begin());
}

// Keeps an index within 0 to count - 1 in both directions. In C++ the remainder of a negative
// number is negative or zero, so count is added before the second remainder: for -1 of 6 the steps
// are -1, 5 and 5, while 6 of 6 gives 0. The count must be above zero.
int Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

}  // namespace

// Looks up the model key in two passes: first the options held as numbers, then those held as
// switches. The flag is written on every path, so the caller need not set it. The strings must
// match those used by InitializeOption and ApplyOption, or a choice would be stored under a key
// that nobody reads.
const char* TabletModalOverlay::OptionChoiceKey(TabletRule rule, bool& isSwitch) {
    isSwitch = false;
    switch (rule) {
        case TabletRule::PlayerReportReason: return "ReportReason";
        case TabletRule::OnlineSettingsCameraFollows: return "CameraFollows";
        case TabletRule::OnlineSettingsNameDisplay: return "NameVisibility";
        case TabletRule::OnlineSettingsEmotes: return "ChatAndEmotes";
        case TabletRule::LobbyOptionsTag: return "LobbyTag";
        case TabletRule::LobbyOptionsPrivacy: return "LobbyPrivacy";
        // Vertical sync keeps the engine's count, a number.
        case TabletRule::OptionVsync: return "VSync";
        default: break;
    }
    // Set before the second lookup, so that each return in it already reports a switch.
    isSwitch = true;
    switch (rule) {
        case TabletRule::OptionWindowed: return "Windowed";
        case TabletRule::OptionShowVersion: return "ShowVersion";
        case TabletRule::OptionBackgroundAudio: return "BackgroundAudio";
        case TabletRule::CrossPlatformToggle: return "CrossPlatformToggle";
        case TabletRule::TwitchVotingEnabled: return "TwitchVoting";
        case TabletRule::TwitchChatDisplay: return "TwitchChatDisplay";
        default: break;
    }
    // Neither pass matched, as for the resolution, which is stepped and not chosen. The flag goes
    // back to false along with the null key.
    isSwitch = false;
    return nullptr;
}

// Covers only options with a row of their own, where the index of a button is its value. The on
// and off options, vertical sync among them, give null because they share the one pair of buttons.
const std::vector<Ref<TabletButton>>* TabletModalOverlay::OptionChoiceButtons(TabletRule rule) const {
    switch (rule) {
        case TabletRule::PlayerReportReason: return &reportReasonButtons;
        case TabletRule::OnlineSettingsCameraFollows: return &cameraFollowsButtons;
        case TabletRule::OnlineSettingsNameDisplay: return &nameVisibilityButtons;
        case TabletRule::OnlineSettingsEmotes: return &chatAndEmotesButtons;
        case TabletRule::LobbyOptionsTag: return &lobbyTagButtons;
        case TabletRule::LobbyOptionsPrivacy: return &lobbyPrivacyButtons;
        default: return nullptr;
    }
}

// Shows the controls of one option and copies its live value into the model. It returns false for
// a rule that is not an option, having shown and stored nothing. The model is dereferenced at
// once, so it must have been created before the call.
bool TabletModalOverlay::InitializeOption(TabletRule rule) {
    DataModel& model = *dataModel;
    const GameSettings& settings = GameSettings::GetInstance();
    // May be null when the main user has no save data; each use below then falls back to a
    // default.
    const SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser();
    // Paints the pair of buttons and stores the same value as a switch. It shows no OK button,
    // unlike the stepped options below.
    auto onOff = [&](const char* title, const char* key, bool on) {
        titleText->SetText(TitleOf(title));
        onOffContainer->SetActive(true);
        SetOnOffButtonStyles(on);
        model.Set(key, on);
    };
    // Shows the OK button too, because a step leaves the dialog open and the value has to be
    // accepted separately. The callers store the starting value themselves.
    auto plusMinus = [&](const char* title) {
        titleText->SetText(TitleOf(title));
        plusMinusContainer->SetActive(true);
        okButtonContainer->SetActive(true);
    };
    switch (rule) {
        case TabletRule::OptionResolution:
            plusMinus("Options/Options/Resolution");
            // All three values together describe the mode, and StepOption needs them to find the
            // neighbouring one.
            model.Set("ResX", Screen::Width());
            model.Set("ResY", Screen::Height());
            model.Set("RefreshRate", Screen::DisplayResolution().refreshRate);
            return true;
        case TabletRule::OptionQuality:
            plusMinus("Options/Options/Quality");
            model.Set("Quality", Screen::TextureLimit());
            return true;
        case TabletRule::OptionVsync:
            // Written out instead of using onOff, which would store a switch: this key holds the
            // number 0 or 1, as OptionChoiceKey reports.
            titleText->SetText(TitleOf("Options/Options/vsync"));
            onOffContainer->SetActive(true);
            SetOnOffButtonStyles(Screen::VSync());
            model.Set("VSync", Screen::VSync() ? 1 : 0);
            return true;
        case TabletRule::OptionWindowed:
            // The engine reports full screen while the option asks for windowed, so the value is
            // inverted here and again in ApplyOption.
            onOff("Options/Options/windowed", "Windowed", !Screen::IsFullScreen());
            return true;
        case TabletRule::OptionShowVersion:
            // The save holds the opposite, HideVersion. Without a save the version counts as
            // shown.
            onOff("Options/Options/ShowVersion", "ShowVersion", !(save && save->HideVersion));
            return true;
        case TabletRule::OptionBackgroundAudio:
            // Without a save, background audio counts as off.
            onOff("Options/Options/BackgroundAudio", "BackgroundAudio", save && save->BackgroundAudio);
            return true;
        case TabletRule::CrossPlatformToggle:
            onOff("Options/CrossPlatformPlay", "CrossPlatformToggle", settings.CrossPlatformToggle);
            return true;
        case TabletRule::TwitchVotingEnabled:
            onOff("Options/Twitch/Enable Twitch Voting", "TwitchVoting", settings.enableTwitchVoting);
            return true;
        case TabletRule::TwitchChatDisplay:
            onOff("Options/Twitch/Show Twitch Chat", "TwitchChatDisplay", settings.showTwitchChat);
            return true;
        case TabletRule::OnlineSettingsAFKKickTime:
            plusMinus("Network/AFKKicker");
            // The model holds the position in afkKickerTimes, not the seconds; 120 seconds is
            // stored as 3.
            model.Set("AFKKicker", KickTimeIndex(OwnOrLobbyKickTime()));
            return true;
        case TabletRule::PlayerReportReason: {
            // It opens at the reason that the form holds, so that choosing any reason, the first too, takes.
            const auto& report = playersScreen ? playersScreen->ReportBeingFilled() : std::nullopt;
            // Without a players screen, or without a report being filled in, the row opens at
            // value 0.
            ShowChoices("Network/ReportPlayerSelectReason", reportReasonsContainer.Get(), "ReportReason",
                        report ? ToInt(report->reportReason) : 0);
            return true;
        }
        case TabletRule::OnlineSettingsCameraFollows:
            // 1 is the place of the local only button in cameraFollowsButtons, and ApplyOption
            // tests for the same number.
            ShowChoices("Network/CameraFollows", cameraFollowsContainer.Get(), "CameraFollows",
                        ZoomCamera::LocalOnly() ? 1 : 0);
            return true;
        case TabletRule::OnlineSettingsNameDisplay:
            // The enumeration's number is used directly as the button index, so its order and that
            // of nameVisibilityButtons must agree. The same holds for the chat, tag and privacy
            // rows below.
            ShowChoices("Network/Name Visibility", nameVisibilityContainer.Get(), "NameVisibility",
                        ToInt(settings.OnlinePlayerNames));
            return true;
        case TabletRule::OnlineSettingsEmotes:
            ShowChoices("Network/ChatAndEmotes", chatAndEmotesContainer.Get(), "ChatAndEmotes",
                        ToInt(settings.OnlineChatEmotes));
            return true;
        case TabletRule::LobbyOptionsTag:
            ShowChoices("Network/LobbyTag", lobbyTagContainer.Get(), "LobbyTag", ToInt(settings.lobbyTag));
            return true;
        case TabletRule::LobbyOptionsPrivacy:
            ShowChoices("Network/Privacy", lobbyPrivacyContainer.Get(), "LobbyPrivacy", ToInt(settings.lobbyPrivacy));
            return true;
        default: return false;
    }
}

// Moves the working value one place up or down. The result says whether the rule can be stepped,
// not whether the value changed: a resolution without a next mode still returns true. The live
// setting is left alone until ApplyOption.
bool TabletModalOverlay::StepOption(TabletRule rule, bool plus) {
    DataModel& model = *dataModel;
    const int sign = plus ? 1 : -1;
    switch (rule) {
        case TabletRule::OptionResolution: {
            // A display that offers no mode at its own rate leaves nothing to step through.
            const std::optional<Resolution> next = TabletOptionsScreen::StepResolution(
                TabletOptionsScreen::ValidResolutions(),
                {model.GetInt("ResX", 0), model.GetInt("ResY", 0), model.GetInt("RefreshRate", 0)}, sign);
            if (!next) return true;
            // Width, height and rate are replaced together, so the model never mixes two modes and
            // the next step starts from one that was offered.
            model.Set("ResX", next->width);
            model.Set("ResY", next->height);
            model.Set("RefreshRate", next->refreshRate);
            return true;
        }
        // The limit runs from 0 to 2 and wraps. Adding 2 and taking the remainder by 3 is one step
        // down without going negative: plus leads from 2 to 1, then to 0, then back to 2. Minus
        // adds 1 and leads from 0 to 1, then to 2, then to 0.
        case TabletRule::OptionQuality:
            // Plus goes up in quality, which is down the texture limit.
            model.Set("Quality", (model.GetInt("Quality", 0) + (plus ? 2 : 1)) % 3);
            return true;
        case TabletRule::OnlineSettingsAFKKickTime:
            // Steps through the list as a ring. Minus from position 0, 30 seconds, wraps to
            // position 5, 15 seconds, which is why 15 can stand last and still come just before
            // 30. Plus from 120 seconds reaches no limit, then 15.
            model.Set("AFKKicker", Wrap(model.GetInt("AFKKicker", 0) + sign, Count(afkKickerTimes)));
            return true;
        default: return false;
    }
}

// Reads the working copy, so the label follows each step before anything is accepted. Rules
// without a stepped value leave the label as it is.
void TabletModalOverlay::ShowOptionLabel(TabletRule rule) {
    const DataModel& model = *dataModel;
    auto showLabel = [&](const std::string& text) {
        plusMinusContainer->SetActive(true);
        plusMinusLabel->SetText(text);
    };
    switch (rule) {
        case TabletRule::OptionResolution:
            return showLabel(TabletOptionsScreen::GetFormattedResolutionString(
                model.GetInt("ResX", 0), model.GetInt("ResY", 0), model.GetInt("RefreshRate", 0)));
        case TabletRule::OptionQuality:
            return showLabel(TabletOptionsScreen::GetQualityString(model.GetInt("Quality", 0)));
        case TabletRule::OnlineSettingsAFKKickTime: {
            // The clamp keeps the array access below within bounds whatever number the model
            // holds.
            const int index = std::clamp(model.GetInt("AFKKicker", 0), 0, Count(afkKickerTimes) - 1);
            const int seconds = afkKickerTimes[index];
            // Position 4 holds 0 and is shown as the text for no limit; position 2 is shown as 90,
            // a space and the translated abbreviation for seconds.
            return showLabel(seconds < 1 ? Localization::Translate("RuleBook/NoLimit")
                                         : std::to_string(seconds) + " " +
                                               Localization::Translate("RuleBook/secondsAbbreviation"));
        }
        default: return;
    }
}

// Writes the accepted value to its owner: a screen, the save data or the engine. It has to run
// while the model still exists, thus before Close. When the owning screen or the save is missing,
// that write is skipped silently. The defaults passed to the getters cover a key that was not
// stored.
void TabletModalOverlay::ApplyOption(TabletRule rule) {
    const DataModel& model = *dataModel;
    SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser();
    switch (rule) {
        case TabletRule::OptionResolution:
            // Only width and height are handed over; the refresh rate serves the stepping and the
            // label.
            if (optionsScreen) optionsScreen->OnApplyResolution(model.GetInt("ResX", 0), model.GetInt("ResY", 0));
            return;
        case TabletRule::OptionQuality: return Screen::SetTextureLimit(model.GetInt("Quality", 0));
        case TabletRule::OptionVsync: {
            const int count = model.GetInt("VSync", 0);
            // The save is updated if there is one, but the engine gets the setting either way, so
            // it takes effect even without a save.
            if (save) save->VSync = count != 0;
            return Screen::SetVSync(count != 0);
        }
        case TabletRule::OptionWindowed: return Screen::SetFullScreen(!model.GetBool("Windowed", true));
        case TabletRule::OptionShowVersion:
            // Inverted back to the form that the save keeps, the reverse of what InitializeOption
            // did.
            if (save) save->HideVersion = !model.GetBool("ShowVersion", true);
            return;
        case TabletRule::OptionBackgroundAudio:
            if (save) save->BackgroundAudio = model.GetBool("BackgroundAudio", false);
            return;
        case TabletRule::CrossPlatformToggle:
            if (optionsScreen) optionsScreen->SetCrossPlatformToggle(model.GetBool("CrossPlatformToggle", true));
            return;
        case TabletRule::TwitchVotingEnabled:
            if (twitchOptionsScreen) twitchOptionsScreen->SetTwitchVotingEnabled(model.GetBool("TwitchVoting", false));
            return;
        case TabletRule::TwitchChatDisplay:
            if (twitchOptionsScreen)
                twitchOptionsScreen->SetTwitchChatDisplay(model.GetBool("TwitchChatDisplay", false));
            return;
        case TabletRule::OnlineSettingsAFKKickTime: {
            const int index = model.GetInt("AFKKicker", 0);
            // Turns the position back into seconds. Here a position outside the list is dropped,
            // not clamped as for the label, so no time is set that the player did not pick.
            if (optionsScreen && index >= 0 && index < Count(afkKickerTimes))
                optionsScreen->SetAFKKickTime(afkKickerTimes[index], true);
            return;
        }
        case TabletRule::PlayerReportReason: {
            const auto reason = static_cast<ReportReason>(model.GetInt("ReportReason", 0));
            // A cast accepts any number, so IsDeclared makes sure that it names a real reason
            // before the form takes it. The lobby tag and privacy below are checked in the same
            // way.
            if (playersScreen && IsDeclared(reason)) playersScreen->SetReportReason(reason);
            return;
        }
        case TabletRule::OnlineSettingsCameraFollows:
            // Anything but 1 means that the camera follows all players, which is also the default
            // for a missing key.
            if (optionsScreen) optionsScreen->SetCameraLocalOnly(model.GetInt("CameraFollows", 0) == 1);
            return;
        case TabletRule::OnlineSettingsNameDisplay:
            if (optionsScreen) optionsScreen->SetNameVisibility(model.GetInt("NameVisibility", 0));
            return;
        case TabletRule::OnlineSettingsEmotes:
            if (optionsScreen) optionsScreen->SetChatAndEmotes(model.GetInt("ChatAndEmotes", 0));
            return;
        case TabletRule::LobbyOptionsTag: {
            const auto tag = static_cast<LobbyTags>(model.GetInt("LobbyTag", 0));
            if (lobbyOptionsScreen && IsDeclared(tag)) lobbyOptionsScreen->SetLobbyTag(tag);
            return;
        }
        case TabletRule::LobbyOptionsPrivacy: {
            const auto privacy = static_cast<LobbyVisibility>(model.GetInt("LobbyPrivacy", 0));
            if (lobbyOptionsScreen && IsDeclared(privacy)) lobbyOptionsScreen->SetLobbyPrivacy(privacy);
            return;
        }
        // A rule that is not an option changes nothing here.
        default: return;
    }
}

}  // namespace brambleton
