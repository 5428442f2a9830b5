/*
 * Runs a modal dialog from opening to closing around a working copy of the edited value, the
 * DataModel in dataModel. Initialize hides the rows, creates the model, lets OpenLayout prepare it
 * for the rule and starts the fade in. The button handlers change only that model, and OnAccept
 * passes it to ApplyRule if it is dirty. Accepting and cancelling both end in Close, which runs
 * the callback, drops the model and fades out. A null dataModel therefore means that nothing is
 * being edited, and the handlers that change or accept a value test for it first.
 */
#include "game/tablet/overlays/tablet_modal_overlay.h"

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "game/core/tween/composite_tweeners.h"
#include "game/core/tween/property_tweeners.h"
#include "game/core/util/data_model.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/options/tablet_options_screen.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_lobby_options_screen.h"
#include "game/tablet/screens/tablet_twitch_options_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggle_button_group.h"

namespace brambleton {

REGISTER_COMPONENT(TabletModalOverlay);

namespace {

// Both directions share the two fade lengths, but the panel delay is used only when opening. The
// panel starts 0.1 s late and needs 0.1 s, so with its delay it takes as long as the 0.2 s of the
// background.
constexpr float BackgroundFadeSeconds = 0.2f;
constexpr float PanelFadeSeconds = 0.1f;
constexpr float PanelDelaySeconds = 0.1f;

// Tolerates a null container, so ResetDialog can run through its whole list without testing each
// entry.
void Show(Object* container, bool shown) {
    if (container) container->SetActive(shown);
}

}  // namespace

// Defaulted here and not in the header, because the header only forward-declares DataModel and the
// unique_ptr needs the complete type to delete it.
TabletModalOverlay::~TabletModalOverlay() = default;

// Ties each member and each button operation to a name, so a renamed string no longer matches data
// that uses the old one. The screens are optional because the dialog can exist without them; the
// option code tests a screen before it uses it. The containers and labels are required, and most
// of the code uses them without a null test.
void TabletModalOverlay::Describe(Fields& fields) {
    fields.Optional("rulesScreen", rulesScreen);
    fields.Optional("optionsScreen", optionsScreen);
    fields.Optional("playersScreen", playersScreen);
    fields.Optional("lobbyOptionsScreen", lobbyOptionsScreen);
    fields.Optional("twitchOptionsScreen", twitchOptionsScreen);
    fields.Required("backgroundCanvasGroup", backgroundCanvasGroup);
    fields.Required("multipleChoiceCanvasGroup", multipleChoiceCanvasGroup);
    fields.Required("titleText", titleText);
    fields.Required("roundsTimeContainer", roundsTimeContainer);
    fields.Required("roundsTimeToggleGroup", roundsTimeToggleGroup);
    fields.Required("respawnModeContainer", respawnModeContainer);
    fields.Required("respawnModeToggleGroup", respawnModeToggleGroup);
    fields.Required("plusMinusContainer", plusMinusContainer);
    fields.Required("plusMinusLabel", plusMinusLabel);
    fields.Required("minusButton", minusButton);
    fields.Required("plusButton", plusButton);
    fields.Required("okButtonContainer", okButtonContainer);
    fields.Required("okButton", okButton);
    fields.Required("onOffContainer", onOffContainer);
    fields.Required("onButton", onButton);
    fields.Required("offButton", offButton);
    fields.Required("partyBoxModeContainer", partyBoxModeContainer);
    fields.Required("partyBoxModeButtons", partyBoxModeButtons);
    fields.Required("doublePartyBoxContainer", doublePartyBoxContainer);
    fields.Required("doublePartyBoxOffButton", doublePartyBoxOffButton);
    fields.Required("doublePartyBox2PlayersButton", doublePartyBox2PlayersButton);
    fields.Required("doublePartyBoxAlwaysButton", doublePartyBoxAlwaysButton);
    fields.Required("pointOnOffContainer", pointOnOffContainer);
    fields.Required("pointOnButton", pointOnButton);
    fields.Required("pointOffButton", pointOffButton);
    fields.Required("pointAlwaysAwardButton", pointAlwaysAwardButton);
    fields.Required("pointOnButtonDisableGroup", pointOnButtonDisableGroup);
    fields.Required("pointAlwaysAwardButtonDisableGroup", pointAlwaysAwardButtonDisableGroup);
    fields.Required("simpleMessageContainer", simpleMessageContainer);
    fields.Required("simpleMessageText", simpleMessageText);
    fields.Required("reportReasonsContainer", reportReasonsContainer);
    fields.Required("reportReasonButtons", reportReasonButtons);
    fields.Required("cameraFollowsContainer", cameraFollowsContainer);
    fields.Required("cameraFollowsLocalOnlyButton", cameraFollowsLocalOnlyButton);
    fields.Required("cameraFollowsAllPlayersButton", cameraFollowsAllPlayersButton);
    fields.Required("nameVisibilityContainer", nameVisibilityContainer);
    fields.Required("nameVisibilityAlwaysOnButton", nameVisibilityAlwaysOnButton);
    fields.Required("nameVisibilityAutoButton", nameVisibilityAutoButton);
    fields.Required("nameVisibilityAlwaysOffButton", nameVisibilityAlwaysOffButton);
    fields.Required("chatAndEmotesContainer", chatAndEmotesContainer);
    fields.Required("chatAndEmotesOnButton", chatAndEmotesOnButton);
    fields.Required("chatAndEmotesEmotesOnlyButton", chatAndEmotesEmotesOnlyButton);
    fields.Required("chatAndEmotesOffButton", chatAndEmotesOffButton);
    fields.Required("lobbyTagContainer", lobbyTagContainer);
    fields.Required("lobbyTagFunButton", lobbyTagFunButton);
    fields.Required("lobbyTagCompetitiveButton", lobbyTagCompetitiveButton);
    fields.Required("lobbyTagBeginnerButton", lobbyTagBeginnerButton);
    fields.Required("lobbyTagCustomLevelsButton", lobbyTagCustomLevelsButton);
    fields.Required("lobbyPrivacyContainer", lobbyPrivacyContainer);
    fields.Required("lobbyPrivacyPublicButton", lobbyPrivacyPublicButton);
    fields.Required("lobbyPrivacyFriendsOnlyButton", lobbyPrivacyFriendsOnlyButton);
    fields.Required("lobbyPrivacyInviteOnlyButton", lobbyPrivacyInviteOnlyButton);
    fields.Required("gameModeContainer", gameModeContainer);
    fields.Required("modePartyButton", modePartyButton);
    fields.Required("modeCreativeButton", modeCreativeButton);
    fields.Required("modeFreePlayButton", modeFreePlayButton);
    fields.Required("modeChallengeButton", modeChallengeButton);
    fields.Required("modifierGravityContainer", modifierGravityContainer);
    fields.Required("gravityNormalButton", gravityNormalButton);
    fields.Required("gravityLowButton", gravityLowButton);
    fields.Required("gravityHighButton", gravityHighButton);
    fields.Required("modifierJumpSpeedContainer", modifierJumpSpeedContainer);
    fields.Required("jumpSpeedButtons", jumpSpeedButtons);
    fields.Required("modifierSprintSpeedContainer", modifierSprintSpeedContainer);
    fields.Required("sprintSpeedButtons", sprintSpeedButtons);
    fields.Required("modifierGameSpeedContainer", modifierGameSpeedContainer);
    fields.Required("gameSpeedButtons", gameSpeedButtons);
    fields.Required("modifierMultiJumpContainer", modifierMultiJumpContainer);
    fields.Required("multiJumpButtons", multiJumpButtons);
    fields.Required("modifierProjectilesExplodeContainer", modifierProjectilesExplodeContainer);
    fields.Required("projectilesExplodeButtons", projectilesExplodeButtons);
    fields.Required("modifierCharacterSizeContainer", modifierCharacterSizeContainer);
    fields.Required("characterSizeButtons", characterSizeButtons);
    fields.Required("modifierPostDeathBehaviorContainer", modifierPostDeathBehaviorContainer);
    fields.Required("postDeathBehaviorButtons", postDeathBehaviorButtons);
    fields.Required("modifierMirrorLevelContainer", modifierMirrorLevelContainer);
    fields.Required("mirrorLevelButtons", mirrorLevelButtons);
    fields.Required("modifierInvisibilityContainer", modifierInvisibilityContainer);
    fields.Required("invisibilityButtons", invisibilityButtons);
    // Optional because the member has a default, PointBlockType::win.
    fields.Optional("currentPointType", currentPointType);
    fields.Operation<&TabletModalOverlay::OnClickPlus>("OnClickPlus");
    fields.Operation<&TabletModalOverlay::OnClickMinus>("OnClickMinus");
    fields.Operation<&TabletModalOverlay::OnSelectChoice>("OnSelectChoice");
    fields.Operation<&TabletModalOverlay::OnLengthLimitTypeValueChange>("OnLengthLimitTypeValueChange");
    fields.Operation<&TabletModalOverlay::OnRespawnModeChange>("OnRespawnModeChange");
    fields.Operation<&TabletModalOverlay::OnAccept>("OnAccept");
    fields.Operation<&TabletModalOverlay::OnCancel>("OnCancel");
}

// Builds the button rows once, after the single button references have been filled in. A button's
// position in its row is the value it stands for, so the order in these lists must not change on
// its own: SelectChoice highlights by index. For example, the camera row is all players, then
// local only, which makes local only the value 1 that the camera option stores and tests for.
void TabletModalOverlay::OnCreate() {
    if (const Ref<UiRect> rect = Find<UiRect>()) rect->SetAnchoredPosition(Vec2(0));
    modeButtons = {modeFreePlayButton, modeCreativeButton, modePartyButton, modeChallengeButton};
    gravityButtons = {gravityNormalButton, gravityLowButton, gravityHighButton};
    doublePartyBoxButtons = {doublePartyBoxOffButton, doublePartyBox2PlayersButton, doublePartyBoxAlwaysButton};
    pointButtons = {pointOffButton, pointOnButton, pointAlwaysAwardButton};
    cameraFollowsButtons = {cameraFollowsAllPlayersButton, cameraFollowsLocalOnlyButton};
    nameVisibilityButtons = {nameVisibilityAlwaysOnButton, nameVisibilityAutoButton, nameVisibilityAlwaysOffButton};
    chatAndEmotesButtons = {chatAndEmotesOnButton, chatAndEmotesEmotesOnlyButton, chatAndEmotesOffButton};
    lobbyTagButtons = {lobbyTagFunButton, lobbyTagCompetitiveButton, lobbyTagBeginnerButton,
                       lobbyTagCustomLevelsButton};
    lobbyPrivacyButtons = {lobbyPrivacyPublicButton, lobbyPrivacyFriendsOnlyButton, lobbyPrivacyInviteOnlyButton};
    // The two groups are valued by the order of their buttons, which is that of their enumerations.
    ResetStyles();
    roundsTimeToggleGroup->ResetButtons();
    respawnModeToggleGroup->ResetButtons();
    // The dialog stays inactive until TransitionDialog activates it for the first rule.
    GetObject().SetActive(false);
}

// Inactive children are included because most rows are hidden at any moment; without them a row
// would appear later in stale colours. Each element gets its scheme before it is repainted, since
// the repaint is meant to use that scheme.
void TabletModalOverlay::ResetStyles() {
    const Ref<TabletColorScheme> scheme = Find<TabletColorScheme>();
    for (const Ref<TabletStyledObject>& element : FindAllInChildren<TabletStyledObject>(Inactive::Include)) {
        element->SetScheme(scheme.Get());
        element->ResetStyles();
    }
}

// Advances the current fade by one step and releases the routine once it reports that it has
// ended, so an idle dialog steps nothing.
void TabletModalOverlay::OnUpdate() {
    if (backgroundAnim && !backgroundAnim.Step()) backgroundAnim = {};
}

// The order matters. The rows are hidden before OpenLayout shows those of the new rule, and the
// model must exist before OpenLayout runs, because the layout code writes the live values into it.
void TabletModalOverlay::Initialize(TabletRule rule, std::function<void()> onClosed) {
    OnModalClosed = std::move(onClosed);
    currentOverlayType = rule;
    ResetDialog();
    dataModel = std::make_unique<DataModel>();
    okButton->SetClickSound("UI_UPad_Button_Click_Ok_Soft");
    OpenLayout(rule);
    // Filling the model with the current values must not count as an edit. With the flag cleared
    // here, opening the dialog and pressing OK applies nothing, and OnAccept only closes.
    dataModel->dirty = false;
    // Lets the controls show the starting values through the same call that refreshes them after
    // each later step.
    ApplyDataModel(rule, *dataModel);
    TransitionDialog(true);
}

void TabletModalOverlay::ShowSimpleMessage(const std::string& title, const std::string& message,
                                           std::function<void()> onClosed) {
    Initialize(TabletRule::SimpleMessage, std::move(onClosed));
    // The sound and the texts are set after Initialize, which puts its own click sound on the OK
    // button and lays out the dialog; set earlier, the sound would be overwritten.
    okButton->SetClickSound("UI_UPad_Button_Click_Generic");
    titleText->SetText(title);
    simpleMessageText->SetText(message);
}

// Hides every row container, so that the layout of the next rule only has to activate what it
// needs. A new container has to be added to this list, or it stays visible when the dialog opens
// on another rule.
void TabletModalOverlay::ResetDialog() {
    for (Object* container : {roundsTimeContainer.Get(),
                              plusMinusContainer.Get(),
                              okButtonContainer.Get(),
                              onOffContainer.Get(),
                              pointOnOffContainer.Get(),
                              simpleMessageContainer.Get(),
                              reportReasonsContainer.Get(),
                              cameraFollowsContainer.Get(),
                              nameVisibilityContainer.Get(),
                              doublePartyBoxContainer.Get(),
                              chatAndEmotesContainer.Get(),
                              lobbyTagContainer.Get(),
                              lobbyPrivacyContainer.Get(),
                              gameModeContainer.Get(),
                              modifierGravityContainer.Get(),
                              modifierJumpSpeedContainer.Get(),
                              modifierSprintSpeedContainer.Get(),
                              modifierGameSpeedContainer.Get(),
                              modifierMultiJumpContainer.Get(),
                              modifierProjectilesExplodeContainer.Get(),
                              modifierCharacterSizeContainer.Get(),
                              modifierPostDeathBehaviorContainer.Get(),
                              modifierMirrorLevelContainer.Get(),
                              modifierInvisibilityContainer.Get(),
                              respawnModeContainer.Get(),
                              partyBoxModeContainer.Get()})
        Show(container, false);
}

// The chosen button is drawn as Simple and the others as Transparent. The type alone is not
// enough: ResetStyles follows so that the button is repainted with it. Null buttons are skipped.
void TabletModalOverlay::SetButtonStyle(TabletButton* button, bool on) {
    if (!button) return;
    button->SetButtonType(on ? TabletButton::ButtonType::Simple : TabletButton::ButtonType::Transparent);
    button->ResetStyles();
}

// The two buttons are always opposites, so one flag paints both.
void TabletModalOverlay::SetOnOffButtonStyles(bool on) {
    SetButtonStyle(onButton.Get(), on);
    SetButtonStyle(offButton.Get(), !on);
}

// Repaints the whole row, so the earlier choice loses its highlight in the same pass. With value 1
// in a row of three, the buttons at 0 and 2 turn transparent. A value outside the row highlights
// nothing.
void TabletModalOverlay::SelectChoice(const std::vector<Ref<TabletButton>>& row, int value) {
    for (int index = 0; index < Count(row); ++index) SetButtonStyle(row[index].Get(), index == value);
}

// A choice is stored and accepted with a single click, with no separate OK. StoreChoice returns
// false for a rule without choices, and the dialog then stays open. OnAccept still checks the
// dirty flag, so a stored choice that leaves the model unchanged closes the dialog without
// applying anything.
void TabletModalOverlay::OnSelectChoice(int idx) {
    if (!dataModel || !StoreChoice(currentOverlayType, idx)) return;
    OnAccept();
}

// Stepping changes only the working copy and then refreshes the display, so the player can step
// many times before accepting. When StepValue returns false, the rule has no plus and minus and
// nothing is redrawn.
void TabletModalOverlay::OnClickPlus() {
    if (dataModel && StepValue(currentOverlayType, true)) ApplyDataModel(currentOverlayType, *dataModel);
}

void TabletModalOverlay::OnClickMinus() {
    if (dataModel && StepValue(currentOverlayType, false)) ApplyDataModel(currentOverlayType, *dataModel);
}

// The toggle group has already changed its own value by now; this copies it into the model and
// refreshes the rest of the dialog, which may depend on the kind of limit. The change takes effect
// only on acceptance.
void TabletModalOverlay::OnLengthLimitTypeValueChange() {
    if (!dataModel) return;
    dataModel->Set("GameLimitType", roundsTimeToggleGroup->Value());
    ApplyDataModel(currentOverlayType, *dataModel);
}

// Works like the length limit handler: the group's value goes into the working copy and waits
// there for OnAccept.
void TabletModalOverlay::OnRespawnModeChange() {
    if (!dataModel) return;
    dataModel->Set("RespawnMode", respawnModeToggleGroup->Value());
    ApplyDataModel(currentOverlayType, *dataModel);
}

// The rule is applied before Close, because Close destroys the model and resets
// currentOverlayType, and ApplyRule needs both. The null test also ignores presses that arrive
// while the dialog fades out, when the model is already gone.
void TabletModalOverlay::OnAccept() {
    if (!dataModel) return;
    if (dataModel->dirty) ApplyRule(currentOverlayType);
    Close();
}

// Skips ApplyRule, so the working copy is lost and the live settings stay as they were. The
// callback given to Initialize still runs, and it is not told whether the player accepted.
void TabletModalOverlay::OnCancel() {
    Close();
}

void TabletModalOverlay::Close() {
    // The callback may still read the rule that was edited, and its working values.
    if (std::function<void()> closed = std::move(OnModalClosed)) closed();
    // A moved-from std::function is left in an unspecified state, so the member is emptied
    // explicitly.
    OnModalClosed = nullptr;
    dataModel.reset();
    currentOverlayType = TabletRule::None;
    // The dialog stops counting as open at once, although its object stays active until the fade
    // out has finished.
    isOpen = false;
    isOpening = false;
    TransitionDialog(false);
}

// Starts the fade in either direction and leaves the stepping to OnUpdate. The dialog counts as
// opening from here until the fade in ends, and only then as open.
void TabletModalOverlay::TransitionDialog(bool in) {
    SequenceTweener fade;
    if (in) {
        isOpening = true;
        // The object is activated before the fade starts, and both groups are set to zero at once,
        // so no frame shows the dialog at the opacity it had before.
        GetObject().SetActive(true);
        backgroundCanvasGroup->alpha = 0;
        multipleChoiceCanvasGroup->alpha = 0;
        fade.Add(CanvasGroupAlphaTweener(*backgroundCanvasGroup, 0, 1, BackgroundFadeSeconds,
                                         Easings::Functions::QuadraticEaseOut));
        fade.Add(
            DelayTweener(PanelDelaySeconds, CanvasGroupAlphaTweener(*multipleChoiceCanvasGroup, 0, 1, PanelFadeSeconds,
                                                                    Easings::Functions::QuadraticEaseOut)));
    } else {
        // Fading out starts from the present opacity, not from 1. If the dialog closes while the
        // panel has only reached 0.4, it goes from 0.4 to 0 without a jump.
        fade.Add(CanvasGroupAlphaTweener(*multipleChoiceCanvasGroup, multipleChoiceCanvasGroup->alpha, 0,
                                         PanelFadeSeconds, Easings::Functions::QuadraticEaseOut));
        fade.Add(CanvasGroupAlphaTweener(*backgroundCanvasGroup, backgroundCanvasGroup->alpha, 0, BackgroundFadeSeconds,
                                         Easings::Functions::QuadraticEaseOut));
    }
    // Assigning here replaces a fade that is still running, and OnUpdate then steps only the new
    // one. A dialog that closes during its opening is thus not marked open by the older fade.
    backgroundAnim = std::move(fade)
                         .SetOnFinish([self = Ref<TabletModalOverlay>(this), in] {
                             // The handler runs later than this call, so it holds a Ref and gives
                             // up if the component no longer exists.
                             if (!self) return;
                             self->isOpening = false;
                             if (in) {
                                 self->isOpen = true;
                             } else {
                                 // Deactivation waits for the end of the fade; done earlier, it
                                 // would cut the animation off.
                                 self->GetObject().SetActive(false);
                             }
                         })
                         .PrimeAndAnimate();
    Audio::Post(in ? "UI_UPad_Modal_Open" : "UI_UPad_Modal_Close", GetObject());
}

// Static, so a rule change can be sent without an open dialog. All three values are sent whatever
// the rule is, and the caller must fill them in the way the receiver reads that rule.
void TabletModalOverlay::BroadcastRuleChange(TabletRule rule, int value, int value2, bool valueb) {
    if (!LobbyManager::instance()) return;
    MsgGameRuleSet message;
    message.NewRule = rule;
    message.Value = value;
    message.Value2 = value2;
    message.Valueb = valueb;
    Net::SendToHost(message);
}

}  // namespace brambleton
