#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/core/types/point_block_type.h"
#include "game/core/types/tablet_rule.h"

namespace brambleton {

class CanvasGroup;
class DataModel;
class TabletButton;
class TabletDisableGroup;
class TabletLobbyOptionsScreen;
class TabletOnlinePlayersScreen;
class TabletOptionsScreen;
class TabletTwitchOptionsScreen;
class TabletRulesScreen;
class TabletTextLabel;
class TabletToggleButtonGroup;

/// The tablet's one modal dialog: it edits one rule, modifier or option and sends a change of the rules to every
/// player. It also serves as a message box with a title, a text and OK.
///
/// The cursors change a working copy of the value; only acceptance writes it into the live settings, and only a
/// change does anything at all.
class TabletModalOverlay : public Component {
public:
    void Describe(Fields& fields) override;

    /// Opens it on the rule; `onClosed` runs once when it closes. Opening again before it closed drops the first
    /// callback without calling it.
    void Initialize(TabletRule rule, std::function<void()> onClosed);
    void ShowSimpleMessage(const std::string& title, const std::string& message, std::function<void()> onClosed);

    void OnClickPlus();
    void OnClickMinus();
    void OnSelectChoice(int idx);
    void OnLengthLimitTypeValueChange();
    void OnRespawnModeChange();
    void OnAccept();
    void OnCancel();
    void Close();

    /// Sends one rule change, already applied here, to the host, which passes it to every peer. Without a session it
    /// sends nothing.
    static void BroadcastRuleChange(TabletRule rule, int value, int value2, bool valueb);

    /// Paints every element of the dialog from its own scheme.
    void ResetStyles();

    /// Fully shown.
    bool IsOpen() const { return isOpen; }
    bool IsOpening() const { return isOpening; }
    TabletRule CurrentOverlayType() const { return currentOverlayType; }
    const DataModel* Model() const { return dataModel.get(); }

    Ref<TabletRulesScreen> rulesScreen;
    Ref<TabletOptionsScreen> optionsScreen;
    Ref<TabletOnlinePlayersScreen> playersScreen;
    Ref<TabletLobbyOptionsScreen> lobbyOptionsScreen;
    Ref<TabletTwitchOptionsScreen> twitchOptionsScreen;
    TabletRule currentOverlayType = TabletRule::None;
    PointBlockType currentPointType = PointBlockType::win;

    /// Idle kick times in seconds; 0 means no limit.
    static constexpr std::array<int, 6> afkKickerTimes{30, 60, 90, 120, 0, 15};

    ~TabletModalOverlay() override;

private:
    struct ModifierRows;

    void OnCreate() override;
    void OnUpdate() override;

    void ResetDialog();
    void ApplyDataModel(TabletRule rule, DataModel& model);
    void TransitionDialog(bool in);
    static void SetButtonStyle(TabletButton* button, bool on);
    void SetOnOffButtonStyles(bool on);
    static void SelectChoice(const std::vector<Ref<TabletButton>>& row, int value);
    void OpenLayout(TabletRule rule);
    void ApplyRule(TabletRule rule);

    const std::vector<Ref<TabletButton>>* ChoiceButtons(TabletRule rule) const;
    static const char* ChoiceKey(TabletRule rule);
    void ShowPlusMinus(const char* title);
    void ShowChoices(const char* title, Object* container, const char* key, int value);

    /// False for a rule without plus and minus, or without choices.
    bool StepValue(TabletRule rule, bool plus);
    bool StoreChoice(TabletRule rule, int idx);

    /// The player's own options, the report reasons and the lobby's and Twitch's settings.
    bool InitializeOption(TabletRule rule);
    void ApplyOption(TabletRule rule);
    bool StepOption(TabletRule rule, bool plus);
    void ShowOptionLabel(TabletRule rule);
    /// The key of an option chosen by a button, and whether the key holds a switch rather than a number.
    static const char* OptionChoiceKey(TabletRule rule, bool& isSwitch);
    const std::vector<Ref<TabletButton>>* OptionChoiceButtons(TabletRule rule) const;

    Ref<CanvasGroup> backgroundCanvasGroup;
    Ref<CanvasGroup> multipleChoiceCanvasGroup;
    Ref<TabletTextLabel> titleText;

    Ref<Object> roundsTimeContainer;
    Ref<TabletToggleButtonGroup> roundsTimeToggleGroup;
    Ref<Object> respawnModeContainer;
    Ref<TabletToggleButtonGroup> respawnModeToggleGroup;
    Ref<Object> plusMinusContainer;
    Ref<TabletTextLabel> plusMinusLabel;
    Ref<TabletButton> minusButton;
    Ref<TabletButton> plusButton;
    Ref<Object> okButtonContainer;
    Ref<TabletButton> okButton;
    Ref<Object> onOffContainer;
    Ref<TabletButton> onButton;
    Ref<TabletButton> offButton;
    Ref<Object> partyBoxModeContainer;
    std::vector<Ref<TabletButton>> partyBoxModeButtons;
    Ref<Object> doublePartyBoxContainer;
    Ref<TabletButton> doublePartyBoxOffButton;
    Ref<TabletButton> doublePartyBox2PlayersButton;
    Ref<TabletButton> doublePartyBoxAlwaysButton;
    Ref<Object> pointOnOffContainer;
    Ref<TabletButton> pointOnButton;
    Ref<TabletButton> pointOffButton;
    Ref<TabletButton> pointAlwaysAwardButton;
    Ref<TabletDisableGroup> pointOnButtonDisableGroup;
    Ref<TabletDisableGroup> pointAlwaysAwardButtonDisableGroup;
    Ref<Object> simpleMessageContainer;
    Ref<TabletTextLabel> simpleMessageText;
    Ref<Object> reportReasonsContainer;
    std::vector<Ref<TabletButton>> reportReasonButtons;
    Ref<Object> cameraFollowsContainer;
    Ref<TabletButton> cameraFollowsLocalOnlyButton;
    Ref<TabletButton> cameraFollowsAllPlayersButton;
    Ref<Object> nameVisibilityContainer;
    Ref<TabletButton> nameVisibilityAlwaysOnButton;
    Ref<TabletButton> nameVisibilityAutoButton;
    Ref<TabletButton> nameVisibilityAlwaysOffButton;
    Ref<Object> chatAndEmotesContainer;
    Ref<TabletButton> chatAndEmotesOnButton;
    Ref<TabletButton> chatAndEmotesEmotesOnlyButton;
    Ref<TabletButton> chatAndEmotesOffButton;
    Ref<Object> lobbyTagContainer;
    Ref<TabletButton> lobbyTagFunButton;
    Ref<TabletButton> lobbyTagCompetitiveButton;
    Ref<TabletButton> lobbyTagBeginnerButton;
    Ref<TabletButton> lobbyTagCustomLevelsButton;
    Ref<Object> lobbyPrivacyContainer;
    Ref<TabletButton> lobbyPrivacyPublicButton;
    Ref<TabletButton> lobbyPrivacyFriendsOnlyButton;
    Ref<TabletButton> lobbyPrivacyInviteOnlyButton;
    Ref<Object> gameModeContainer;
    Ref<TabletButton> modePartyButton;
    Ref<TabletButton> modeCreativeButton;
    Ref<TabletButton> modeFreePlayButton;
    Ref<TabletButton> modeChallengeButton;
    Ref<Object> modifierGravityContainer;
    Ref<TabletButton> gravityNormalButton;
    Ref<TabletButton> gravityLowButton;
    Ref<TabletButton> gravityHighButton;
    Ref<Object> modifierJumpSpeedContainer;
    std::vector<Ref<TabletButton>> jumpSpeedButtons;
    Ref<Object> modifierSprintSpeedContainer;
    std::vector<Ref<TabletButton>> sprintSpeedButtons;
    Ref<Object> modifierGameSpeedContainer;
    std::vector<Ref<TabletButton>> gameSpeedButtons;  ///< Game, platform and projectile speed, and rate of fire.
    Ref<Object> modifierMultiJumpContainer;
    std::vector<Ref<TabletButton>> multiJumpButtons;
    Ref<Object> modifierProjectilesExplodeContainer;
    std::vector<Ref<TabletButton>> projectilesExplodeButtons;
    Ref<Object> modifierCharacterSizeContainer;
    std::vector<Ref<TabletButton>> characterSizeButtons;
    Ref<Object> modifierPostDeathBehaviorContainer;
    std::vector<Ref<TabletButton>> postDeathBehaviorButtons;
    Ref<Object> modifierMirrorLevelContainer;
    std::vector<Ref<TabletButton>> mirrorLevelButtons;
    Ref<Object> modifierInvisibilityContainer;
    std::vector<Ref<TabletButton>> invisibilityButtons;

    std::function<void()> OnModalClosed;
    bool isOpen = false;
    bool isOpening = false;
    std::unique_ptr<DataModel> dataModel;
    Routine backgroundAnim;
    std::vector<Ref<TabletButton>> modeButtons;  ///< In the order of the game modes.
    std::vector<Ref<TabletButton>> gravityButtons;
    std::vector<Ref<TabletButton>> doublePartyBoxButtons;
    std::vector<Ref<TabletButton>> pointButtons;  ///< Off, on, always awarded.
    // By the value that each button passes.
    std::vector<Ref<TabletButton>> cameraFollowsButtons;
    std::vector<Ref<TabletButton>> nameVisibilityButtons;
    std::vector<Ref<TabletButton>> chatAndEmotesButtons;
    std::vector<Ref<TabletButton>> lobbyTagButtons;
    std::vector<Ref<TabletButton>> lobbyPrivacyButtons;
};

}  // namespace brambleton
