#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/routines/routine.h"
#include "game/core/events/game_event.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class TabletButton;
class TabletDisableGroup;
class TabletSliderButton;
class TabletSubdialogController;
class TabletTextLabel;

/// The player's own options. Its buttons open the rule dialog, which hands the chosen value back here to apply; the
/// volumes are sliders of their own. Keyboard, graphics, online and language settings slide in as sub-pages.
///
/// The idle kick time belongs to the host: a client shows the host's time and cannot change it.
class TabletOptionsScreen : public TabletScreen, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// The display's modes at the refresh rate of the one it runs in, found once and kept for the run.
    static const std::vector<Resolution>& ValidResolutions();
    /// -1 when it is not among them.
    static int GetResIndex(int width, int height, int refreshRate);
    /// The next mode after `current` (or before it, for a negative step) among `modes`, going round; the first when
    /// `current` is none of them, and nothing when there are none.
    static std::optional<Resolution> StepResolution(std::span<const Resolution> modes, const Resolution& current,
                                                    int step);
    static std::string GetFormattedResolutionString(int width, int height, int refreshRate);
    /// Empty for a level that has no name.
    static std::string GetQualityString(int quality);

    void OnApplyResolution(int width, int height);
    void SetCameraLocalOnly(bool on);
    /// `asHost` also keeps it as this player's choice and tells every peer of the session.
    void SetAFKKickTime(int seconds, bool asHost);
    void SetChatAndEmotes(int value);
    void SetNameVisibility(int value);
    void SetCrossPlatformToggle(bool on);

    void UpdateButtonValue(TabletRule rule);
    void UpdateAllSettingsButtons();

    void OnMusicVolumeValueChange();
    void OnSoundVolumeValueChange();

    void OnClickKeyboardSettings(PickCursor* cursor);
    void OnClickGraphicsSettings(PickCursor* cursor);
    void OnClickOnlineSettings(PickCursor* cursor);
    void OnClickLanguageSettings(PickCursor* cursor);
    /// Every controller is set up by itself on this platform.
    void OnClickSwitchSetupControllers(PickCursor*) {}
    void OnClickLanguage(const std::string& name);

    bool OnPressBack(PickCursor* cursor) override;
    bool OnRotateRight(PickCursor* cursor) override;
    void OnModalOverlayClosed() override;

    bool ChangingLanguage() const { return changingLanguage; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void EnterSubdialog(Object* page);
    void RefreshLanguageButtons();
    void SetOnOffText(TabletTextLabel& label, bool on) const;
    Routine RefreshWindowedNextFrame();
    Routine RefreshLanguageButtonsLater();
    Routine SettleLanguage();
    Routine ConfinePointerAfterFrame();

    Ref<TabletTextLabel> resolutionText;
    Ref<TabletTextLabel> qualityText;
    Ref<TabletTextLabel> windowedText;
    Ref<TabletTextLabel> vsyncText;
    Ref<TabletTextLabel> showVersionText;
    Ref<TabletTextLabel> backgroundAudioText;
    Ref<TabletSliderButton> musicSlider;
    Ref<TabletSliderButton> soundSlider;
    Ref<TabletSubdialogController> subdialogController;
    Ref<Object> optionsDialog;
    Ref<Object> keyboardConfigDialog;
    Ref<Object> graphicsSettingsDialog;
    Ref<Object> onlineSettingsDialog;
    Ref<Object> languageSettingsDialog;
    Ref<Object> lastEnteredSubdialog;
    Ref<TabletTextLabel> onlineSettingsCameraFollowsValue;
    Ref<TabletTextLabel> onlineSettingsAFKKickerValue;
    Ref<TabletTextLabel> onlineSettingsNameVisibilityValue;
    Ref<TabletTextLabel> onlineSettingsChatAndEmotesValue;
    Ref<TabletTextLabel> onlineSettingsCrossPlatformToggleValue;
    Ref<TabletDisableGroup> afkKickerDisableGroup;
    Ref<TabletDisableGroup> crossPlatformToggleDisableGroup;
    std::vector<Ref<TabletButton>> languageButtons;
    Ref<TabletButton> languageMenuButton;

    bool changingLanguage = false;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    RoutineHandle settling;
};

}  // namespace brambleton
