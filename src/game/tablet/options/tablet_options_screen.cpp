#include "game/tablet/options/tablet_options_screen.h"

#include <algorithm>
#include <array>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller_monitor.h"
#include "game/menus/options/pickable_button_languages.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_slider_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletOptionsScreen);

namespace {

constexpr std::array qualityTerms = {"Options/Options/QualityHi", "Options/Options/QualityMed",
                                     "Options/Options/QualityLo"};
constexpr std::array nameTerms = {"Network/Always On", "Network/NameAuto", "Network/Always Off"};
constexpr std::array chatTerms = {"Network/ChatOn", "Network/ChatEmotesOnly", "Network/ChatOff"};
constexpr int LanguageSettleFrames = 5;
constexpr float LanguageSettledFrameSeconds = 0.05f;
constexpr float LanguageSettleLimitSeconds = 3;
constexpr int LanguageButtonsDelayFrames = 2;

bool MainControllerSet() {
    return ControllerMonitor::Instance().IsMainControllerSet();
}

bool IsSessionClient() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && !session->IsHost();
}

GameSettings& Settings() {
    return GameSettings::GetInstance();
}

}  // namespace

void TabletOptionsScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("resolutionText", resolutionText);
    fields.Required("qualityText", qualityText);
    fields.Required("windowedText", windowedText);
    fields.Required("vsyncText", vsyncText);
    fields.Required("showVersionText", showVersionText);
    fields.Required("backgroundAudioText", backgroundAudioText);
    fields.Required("musicSlider", musicSlider);
    fields.Required("soundSlider", soundSlider);
    fields.Required("subdialogController", subdialogController);
    fields.Required("optionsDialog", optionsDialog);
    fields.Required("keyboardConfigDialog", keyboardConfigDialog);
    fields.Required("graphicsSettingsDialog", graphicsSettingsDialog);
    fields.Required("onlineSettingsDialog", onlineSettingsDialog);
    fields.Required("languageSettingsDialog", languageSettingsDialog);
    fields.Required("onlineSettingsCameraFollowsValue", onlineSettingsCameraFollowsValue);
    fields.Required("onlineSettingsAFKKickerValue", onlineSettingsAFKKickerValue);
    fields.Required("onlineSettingsNameVisibilityValue", onlineSettingsNameVisibilityValue);
    fields.Required("onlineSettingsChatAndEmotesValue", onlineSettingsChatAndEmotesValue);
    fields.Required("onlineSettingsCrossPlatformToggleValue", onlineSettingsCrossPlatformToggleValue);
    fields.Required("afkKickerDisableGroup", afkKickerDisableGroup);
    fields.Required("crossPlatformToggleDisableGroup", crossPlatformToggleDisableGroup);
    fields.Required("languageButtons", languageButtons);
    fields.Optional("languageMenuButton", languageMenuButton);
    fields.Operation<&TabletOptionsScreen::OnMusicVolumeValueChange>("OnMusicVolumeValueChange");
    fields.Operation<&TabletOptionsScreen::OnSoundVolumeValueChange>("OnSoundVolumeValueChange");
    fields.Operation<&TabletOptionsScreen::OnClickKeyboardSettings>("OnClickKeyboardSettings");
    fields.Operation<&TabletOptionsScreen::OnClickGraphicsSettings>("OnClickGraphicsSettings");
    fields.Operation<&TabletOptionsScreen::OnClickOnlineSettings>("OnClickOnlineSettings");
    fields.Operation<&TabletOptionsScreen::OnClickLanguageSettings>("OnClickLanguageSettings");
    fields.Operation<&TabletOptionsScreen::OnClickSwitchSetupControllers>("OnClickSwitchSetupControllers");
    fields.Operation<&TabletOptionsScreen::OnClickLanguage>("OnClickLanguage");
}

void TabletOptionsScreen::OnCreate() {
    TabletScreen::OnCreate();
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, true);
    lastScreenWidth = Screen::Width();
    lastScreenHeight = Screen::Height();
    for (const Ref<TabletButton>& button : languageButtons) {
        const std::string language = button->GetObject().Name();
        button->OnClick.AddListener([self = Ref<TabletOptionsScreen>(this), language](PickCursor&) {
            if (self) self->OnClickLanguage(language);
        });
    }
}

void TabletOptionsScreen::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, false);
    TabletScreen::OnDestroy();
}

void TabletOptionsScreen::OnStart() {
    TabletScreen::OnStart();
    UpdateAllSettingsButtons();
    StartRoutine(RefreshLanguageButtonsLater());
}

void TabletOptionsScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    if (Screen::Width() == lastScreenWidth && Screen::Height() == lastScreenHeight) return;
    lastScreenWidth = Screen::Width();
    lastScreenHeight = Screen::Height();
    UpdateButtonValue(TabletRule::OptionResolution);
}

// Resolutions and quality

const std::vector<Resolution>& TabletOptionsScreen::ValidResolutions() {
    static const std::vector<Resolution> valid = [] {
        const int rate = Screen::DisplayResolution().refreshRate;
        std::vector<Resolution> modes;
        for (const Resolution& mode : Screen::Resolutions())
            if (mode.refreshRate == rate) modes.push_back(mode);
        return modes;
    }();
    return valid;
}

int TabletOptionsScreen::GetResIndex(int width, int height, int refreshRate) {
    const std::vector<Resolution>& valid = ValidResolutions();
    const auto found = std::ranges::find(valid, Resolution{width, height, refreshRate});
    return found == valid.end() ? -1 : static_cast<int>(found - valid.begin());
}

std::optional<Resolution> TabletOptionsScreen::StepResolution(std::span<const Resolution> modes,
                                                              const Resolution& current, int step) {
    if (modes.empty()) return std::nullopt;
    const auto found = std::ranges::find(modes, current);
    if (found == modes.end()) return modes.front();
    const int count = static_cast<int>(modes.size());
    const int index = static_cast<int>(found - modes.begin()) + step;
    return modes[((index % count) + count) % count];
}

std::string TabletOptionsScreen::GetFormattedResolutionString(int width, int height, int refreshRate) {
    const std::string arguments[] = {std::to_string(width), std::to_string(height), std::to_string(refreshRate)};
    return Localization::Substitute("{0} x {1} @{2}" + Localization::Translate("Options/hertz"), arguments);
}

std::string TabletOptionsScreen::GetQualityString(int quality) {
    if (quality < 0 || quality >= Count(qualityTerms)) return {};
    return Localization::Translate(qualityTerms[quality]);
}

// Labels

void TabletOptionsScreen::SetOnOffText(TabletTextLabel& label, bool on) const {
    label.SetText(Localization::Translate(on ? "RuleBook/On" : "RuleBook/Off"));
}

void TabletOptionsScreen::UpdateButtonValue(TabletRule rule) {
    const GameSettings& settings = Settings();
    const SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser();
    switch (rule) {
        case TabletRule::OptionResolution:
            return resolutionText->SetText(GetFormattedResolutionString(Screen::Width(), Screen::Height(),
                                                                        Screen::DisplayResolution().refreshRate));
        case TabletRule::OptionQuality: return qualityText->SetText(GetQualityString(Screen::TextureLimit()));
        case TabletRule::OptionVsync: return SetOnOffText(*vsyncText, Screen::VSync());
        case TabletRule::OptionWindowed: StartRoutine(RefreshWindowedNextFrame()); return;
        case TabletRule::OptionShowVersion:
            if (!save) return showVersionText->SetText("???");
            return SetOnOffText(*showVersionText, !save->HideVersion);
        case TabletRule::OptionBackgroundAudio:
            if (!save) return backgroundAudioText->SetText("???");
            return SetOnOffText(*backgroundAudioText, save->BackgroundAudio);
        case TabletRule::OptionMusicVolume:
            if (save) musicSlider->SetValue(save->MusicVolume, false);
            return;
        case TabletRule::OptionSoundVolume:
            if (save) soundSlider->SetValue(save->SoundVolume, false);
            return;
        case TabletRule::OnlineSettingsCameraFollows:
            return onlineSettingsCameraFollowsValue->SetTerm(save && save->CameraLocalOnly ? "Network/LocalPlayers"
                                                                                           : "Network/AllPlayers");
        case TabletRule::OnlineSettingsAFKKickTime: {
            const int seconds = settings.CurrentLobbyAFKAutoKickTime;
            onlineSettingsAFKKickerValue->SetText(
                seconds < 1 ? Localization::Translate("RuleBook/NoLimit")
                            : std::to_string(seconds) + " " + Localization::Translate("RuleBook/secondsAbbreviation"));
            afkKickerDisableGroup->SetDisabled(IsSessionClient());
            return;
        }
        case TabletRule::OnlineSettingsNameDisplay: {
            const int value = ToInt(settings.OnlinePlayerNames);
            if (value >= 0 && value < Count(nameTerms)) onlineSettingsNameVisibilityValue->SetTerm(nameTerms[value]);
            return;
        }
        case TabletRule::OnlineSettingsEmotes: {
            const int value = ToInt(settings.OnlineChatEmotes);
            if (value >= 0 && value < Count(chatTerms)) onlineSettingsChatAndEmotesValue->SetTerm(chatTerms[value]);
            return;
        }
        case TabletRule::CrossPlatformToggle:
            SetOnOffText(*onlineSettingsCrossPlatformToggleValue, settings.CrossPlatformToggle);
            crossPlatformToggleDisableGroup->SetDisabled(!SceneManagerWrapper::IsInMainMenu());
            return;
        default: return;
    }
}

void TabletOptionsScreen::UpdateAllSettingsButtons() {
    for (const TabletRule rule :
         {TabletRule::OptionResolution, TabletRule::OptionQuality, TabletRule::OptionVsync, TabletRule::OptionWindowed,
          TabletRule::OptionShowVersion, TabletRule::OptionBackgroundAudio, TabletRule::OptionMusicVolume,
          TabletRule::OptionSoundVolume, TabletRule::OnlineSettingsCameraFollows, TabletRule::OnlineSettingsAFKKickTime,
          TabletRule::OnlineSettingsEmotes, TabletRule::OnlineSettingsNameDisplay, TabletRule::CrossPlatformToggle})
        UpdateButtonValue(rule);
}

Routine TabletOptionsScreen::RefreshWindowedNextFrame() {
    co_await NextFrame();
    SetOnOffText(*windowedText, !Screen::IsFullScreen());
}

void TabletOptionsScreen::OnModalOverlayClosed() {
    TabletScreen::OnModalOverlayClosed();
    if (tablet && tablet->modalOverlay) UpdateButtonValue(tablet->modalOverlay->CurrentOverlayType());
    if (MainControllerSet()) StatTracker::Instance().SaveGameForAllUsers();
}

// Applying what the dialog chose

void TabletOptionsScreen::OnApplyResolution(int width, int height) {
    Screen::SetSize({width, height});
    Screen::SetPointerConfined(false);
    StartRoutine(ConfinePointerAfterFrame());
}

Routine TabletOptionsScreen::ConfinePointerAfterFrame() {
    co_await NextFrame();
    co_await EndOfFrame();
    Screen::SetPointerConfined(true);
}

void TabletOptionsScreen::SetCameraLocalOnly(bool on) {
    ZoomCamera::SetLocalOnly(on);
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser()) save->CameraLocalOnly = on;
    UpdateButtonValue(TabletRule::OnlineSettingsCameraFollows);
}

void TabletOptionsScreen::SetAFKKickTime(int seconds, bool asHost) {
    GameSettings& settings = Settings();
    settings.CurrentLobbyAFKAutoKickTime = seconds;
    if (asHost) {
        settings.AFKAutoKickTime = seconds;
        if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser()) save->AFKAutoKickTime = seconds;
        const Ref<LobbyManager> session = LobbyManager::instance();
        if (session && session->IsHost() && Net::IsHost()) {
            MsgAFKTimerChanged message;
            message.Time = seconds;
            Net::SendToAll(message);
        }
    }
    UpdateButtonValue(TabletRule::OnlineSettingsAFKKickTime);
}

void TabletOptionsScreen::SetChatAndEmotes(int value) {
    if (!IsDeclared(static_cast<OnlineChatEmotes>(value))) return;
    Settings().OnlineChatEmotes = static_cast<OnlineChatEmotes>(value);
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser())
        save->OnlineChatEmotes = static_cast<OnlineChatEmotes>(value);
    UpdateButtonValue(TabletRule::OnlineSettingsEmotes);
}

void TabletOptionsScreen::SetNameVisibility(int value) {
    if (!IsDeclared(static_cast<OnlinePlayerNames>(value))) return;
    Settings().OnlinePlayerNames = static_cast<OnlinePlayerNames>(value);
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser())
        save->OnlinePlayerNames = static_cast<OnlinePlayerNames>(value);
    UpdateButtonValue(TabletRule::OnlineSettingsNameDisplay);
}

void TabletOptionsScreen::SetCrossPlatformToggle(bool on) {
    GameSettings& settings = Settings();
    settings.CrossPlatformToggle = on || !GameSettings::PlatformCanDisableCrossPlay;
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser())
        save->CrossPlatformToggle = settings.CrossPlatformToggle;
    UpdateButtonValue(TabletRule::CrossPlatformToggle);
}

void TabletOptionsScreen::handleEvent(const GameEvent& event) {
    if (event.Is<LanguageChangeEvent>()) return UpdateAllSettingsButtons();
    if (const auto* timer = MessageIn<MsgAFKTimerChanged>(event)) SetAFKKickTime(timer->Time, false);
}

// Volumes

void TabletOptionsScreen::OnMusicVolumeValueChange() {
    const float value = musicSlider->Value();
    GameSettings::Music = value;
    if (!Audio::IsSuspended()) Audio::SetParameter(Audio::MusicVolume, value * 100);
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser()) save->MusicVolume = value;
}

void TabletOptionsScreen::OnSoundVolumeValueChange() {
    const float value = soundSlider->Value();
    GameSettings::Sound = value;
    if (!Audio::IsSuspended()) Audio::SetParameter(Audio::EffectsVolume, value * 100);
    if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser()) save->SoundVolume = value;
}

// Sub-pages

void TabletOptionsScreen::EnterSubdialog(Object* page) {
    if (!page || subdialogController->IsAnimating()) return;
    lastEnteredSubdialog = page;
    subdialogController->TransitionLeftTo(*page);
}

void TabletOptionsScreen::OnClickKeyboardSettings(PickCursor*) {
    EnterSubdialog(keyboardConfigDialog.Get());
}

void TabletOptionsScreen::OnClickGraphicsSettings(PickCursor*) {
    EnterSubdialog(graphicsSettingsDialog.Get());
}

void TabletOptionsScreen::OnClickOnlineSettings(PickCursor*) {
    EnterSubdialog(onlineSettingsDialog.Get());
}

void TabletOptionsScreen::OnClickLanguageSettings(PickCursor*) {
    EnterSubdialog(languageSettingsDialog.Get());
}

bool TabletOptionsScreen::OnPressBack(PickCursor* cursor) {
    const Ref<TabletModalOverlay> overlay = tablet ? tablet->modalOverlay : nullptr;
    if (overlay && (overlay->IsOpen() || overlay->IsOpening())) {
        overlay->OnCancel();
        return true;
    }
    if (subdialogController->IsOnMainSubdialog()) return TabletScreen::OnPressBack(cursor);
    subdialogController->PopSubdialog();
    return true;
}

bool TabletOptionsScreen::OnRotateRight(PickCursor* cursor) {
    if (cursor && cursor->LastRotateWasMouseWheel()) return false;
    if (!subdialogController->IsOnMainSubdialog() || !lastEnteredSubdialog) return false;
    subdialogController->TransitionLeftTo(*lastEnteredSubdialog);
    return true;
}

// Languages

Routine TabletOptionsScreen::RefreshLanguageButtonsLater() {
    for (int frame = 0; frame < LanguageButtonsDelayFrames; ++frame) co_await NextFrame();
    RefreshLanguageButtons();
}

void TabletOptionsScreen::RefreshLanguageButtons() {
    const std::string& current = Localization::CurrentLanguage();
    const std::vector<std::string> offered = Localization::Languages();
    for (const Ref<TabletButton>& button : languageButtons) {
        if (!button) continue;
        // A language shows only while the game has text in it, under its own name.
        const std::string& language = button->GetObject().Name();
        button->GetObject().SetActive(std::ranges::find(offered, language) != offered.end());
        if (const Ref<Object> label = button->GetObject().FindChild("Label"))
            if (const Ref<TabletTextLabel> text = label->Find<TabletTextLabel>())
                text->SetText(PickableButtonLanguages::OwnName(language));
        button->SetDisabled(changingLanguage);
        if (changingLanguage) continue;
        const auto type = button->GetObject().Name() == current ? TabletButton::ButtonType::Simple
                                                                : TabletButton::ButtonType::Transparent;
        if (button->GetButtonType() == type) continue;
        button->SetButtonType(type);
        button->ResetStyles();
    }
}

void TabletOptionsScreen::OnClickLanguage(const std::string& name) {
    if (changingLanguage || name == Localization::CurrentLanguage()) return;
    Localization::SetCurrentLanguage(name);
    GameEventManager::SendEvent(LanguageChangeEvent{Localization::CurrentLanguage()});
    changingLanguage = true;
    settling = StartRoutine(SettleLanguage());
    RefreshLanguageButtons();
}

Routine TabletOptionsScreen::SettleLanguage() {
    for (int frame = 0; frame < LanguageSettleFrames; ++frame) co_await NextFrame();
    const float start = Time::Unscaled();
    while (Time::UnscaledDelta() > LanguageSettledFrameSeconds && Time::Unscaled() - start < LanguageSettleLimitSeconds)
        co_await NextFrame();
    changingLanguage = false;
    RefreshLanguageButtons();
}

}  // namespace brambleton
