/*
 * Drives the tablet's two home pages and the buttons that replay a level in another mode, all of
 * them reading or writing the mode in GameSettings. The treehouse home redraws its mode text when
 * the language changes, when a network message brings a new mode and when the mode dialog closes,
 * and it polls the lock and the hot seat every frame. The pause home decides once, at start, what
 * can be pressed. The play buttons accept one press, store the chosen mode and hand over to the
 * described callbacks.
 */
#include "game/tablet/screens/tablet_menu_homes.h"

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/tablet.h"
#include "game/tablet/tablet_loaded_level_screen.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletTreehouseMenuHome);
REGISTER_COMPONENT(TabletPauseMenuHome);
REGISTER_COMPONENT(TabletPlayButtonController);

namespace {

// False on a client and also when there is no lobby at all, so callers that must tell those two
// apart look at the session themselves.
bool IsHostOfSession() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsHost();
}

}  // namespace

// The treehouse home

void TabletTreehouseMenuHome::Describe(Fields& fields) {
    fields.Optional("modeText", modeText);
    fields.Required("gameModeLock", gameModeLock);
    fields.Required("gameModeWidgetDisableGroup", gameModeWidgetDisableGroup);
    fields.Required("tablet", tablet);
    fields.Operation<&TabletTreehouseMenuHome::OnGameModeLockValueChanged>("OnGameModeLockValueChanged");
    fields.Operation<&TabletTreehouseMenuHome::OnClickMode>("OnClickMode");
}

void TabletTreehouseMenuHome::OnStart() {
    Initialize();
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Only a client in a lobby loses the lock toggle and the mode widget. Without a lobby both
    // stay as they are, which is why this does not use !IsHostOfSession().
    if (session && !session->IsHost()) {
        gameModeLock->GetObject().SetActive(false);
        gameModeWidgetDisableGroup->SetDisabled(true);
    }
}

void TabletTreehouseMenuHome::OnDestroy() {
    ChangeListener(false);
}

void TabletTreehouseMenuHome::Initialize() {
    if (modeText) {
        // The label's text is chosen by mode from here on, so its own LocalizedText is switched
        // off; language changes reach it through handleEvent instead.
        if (const Ref<LocalizedText> localized = modeText->Find<LocalizedText>()) localized->SetEnabled(false);
    }
    UpdateModeText(GameSettings::GetInstance().GameMode());
    ChangeListener(true);
}

// The label is optional, and a mode without a case here leaves the old text standing.
void TabletTreehouseMenuHome::UpdateModeText(GameMode mode) {
    if (!modeText) return;
    switch (mode) {
        case GameMode::FREEPLAY: modeText->SetText(Localization::Translate("RuleBook/FreePlayText")); break;
        case GameMode::CREATIVE: modeText->SetText(Localization::Translate("RuleBook/CreativeModeText")); break;
        case GameMode::PARTY: modeText->SetText(Localization::Translate("RuleBook/PartyModeText")); break;
        case GameMode::CHALLENGE: modeText->SetText(Localization::Translate("RuleBook/ChallengeModeText")); break;
        default: break;
    }
}

void TabletTreehouseMenuHome::UpdateButtonValue() {
    UpdateModeText(GameSettings::GetInstance().GameMode());
}

void TabletTreehouseMenuHome::OnUpdate() {
    // The setting leads and the toggle follows. The comparison keeps SetValue to the frames where
    // the two differ.
    if (GameSettings::GetInstance().ModeLocked != gameModeLock->Value())
        gameModeLock->SetValue(GameSettings::GetInstance().ModeLocked, true);
    // The remembered value starts as false, so a hot seat already in use is picked up on the first
    // update, while one not in use triggers nothing until it changes.
    if (GameState::GetInstance().UsingHotSeat != lastUsingHotseat) {
        lastUsingHotseat = GameState::GetInstance().UsingHotSeat;
        HotseatChanged();
    }
}

void TabletTreehouseMenuHome::HotseatChanged() {
    // Limited to the host because OnStart disabled this group for clients; without the test,
    // leaving the hot seat would enable it for them again.
    if (IsHostOfSession()) gameModeWidgetDisableGroup->SetDisabled(GameState::GetInstance().UsingHotSeat);
}

void TabletTreehouseMenuHome::OnGameModeLockValueChanged() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // The lock is sent only by the network host, and only while the lobby has a level select
    // controller. Elsewhere the toggle changes nothing for others.
    if (!session || !session->CurrentLevelSelectController || !Net::IsHost()) return;
    MsgSetGameModeLock message;
    message.Locked = gameModeLock->Value();
    Net::SendToAll(message);
}

void TabletTreehouseMenuHome::OnClickMode(PickCursor*) {
    if (!tablet->modalOverlay) return;
    // The dialog calls back when it closes, by which time this home may be gone, so the callback
    // holds a Ref and tests it first.
    tablet->modalOverlay->Initialize(TabletRule::GameMode, [self = Ref<TabletTreehouseMenuHome>(this)] {
        if (self) self->UpdateButtonValue();
    });
}

void TabletTreehouseMenuHome::ChangeListener(bool adding) {
    // Initialize and OnDestroy both come through here, so the events added and the events removed
    // are the same list.
    GameEventManager::ChangeListener<LanguageChangeEvent, NetworkMessageReceivedEvent>(this, adding);
}

void TabletTreehouseMenuHome::handleEvent(const GameEvent& event) {
    // This message carries its mode, which is shown directly; the other branches read the mode
    // from the settings.
    if (const auto* switched = MessageIn<MsgSwitchToMode>(event)) return UpdateModeText(switched->toMode);
    if (const auto* rule = MessageIn<MsgGameRuleSet>(event)) {
        // The host's own text is refreshed by the callback given to the dialog in OnClickMode, so
        // only the others react to the rule message.
        if (!IsHostOfSession() && rule->NewRule == TabletRule::GameMode) UpdateButtonValue();
        return;
    }
    if (event.Is<LanguageChangeEvent>()) UpdateButtonValue();
}

// The pause home

void TabletPauseMenuHome::Describe(Fields& fields) {
    fields.Optional("loadedLevelScreen", loadedLevelScreen);
    fields.Required("loadedLevelButton", loadedLevelButton);
    fields.Required("saveShareButton", saveShareButton);
    fields.Required("modifiersButton", modifiersButton);
}

void TabletPauseMenuHome::OnStart() {
    const bool hideUserLevels = IPlatformServices::Get().HidesUserLevels();
    // The button stays usable only if the platform shows user levels, the screen is wired up and
    // the current level is in a snapshot.
    if (hideUserLevels || !loadedLevelScreen || !loadedLevelScreen->CurrentlyInSnapshot())
        loadedLevelButton->SetDisabled(true);

    // Creative and party hide the modifiers button altogether. Challenge keeps it visible but
    // disables the group on the tablet's modifiers container, along with save and share. Other
    // modes change nothing here.
    switch (GameSettings::GetInstance().GameMode()) {
        case GameMode::CREATIVE:
        case GameMode::PARTY: modifiersButton->GetObject().SetActive(false); break;
        case GameMode::CHALLENGE: {
            saveShareButton->SetDisabled(true);
            const Ref<Tablet> tablet = FindInParents<Tablet>();
            if (tablet && tablet->modifiersContainer) {
                if (const Ref<TabletDisableGroup> group = tablet->modifiersContainer->Find<TabletDisableGroup>())
                    group->SetDisabled(true);
            }
            break;
        }
        default: break;
    }
    if (hideUserLevels) saveShareButton->SetDisabled(true);
}

// Play buttons

void TabletPlayButtonController::Describe(Fields& fields) {
    fields.Required("modePartyButton", modePartyButton);
    fields.Required("modeCreativeButton", modeCreativeButton);
    fields.Required("modeFreeplayButton", modeFreeplayButton);
    fields.Required("modeChallengeButton", modeChallengeButton);
    fields.Optional("ReloadInNewModeCallback", ReloadInNewModeCallback);
    fields.Operation<&TabletPlayButtonController::OnClickPlayInParty>("OnClickPlayInParty");
    fields.Operation<&TabletPlayButtonController::OnClickPlayInCreative>("OnClickPlayInCreative");
    fields.Operation<&TabletPlayButtonController::OnClickPlayInFreePlay>("OnClickPlayInFreePlay");
    fields.Operation<&TabletPlayButtonController::OnClickPlayInChallenge>("OnClickPlayInChallenge");
    fields.Operation<&TabletPlayButtonController::EnablePlayButtons>("EnablePlayButtons");
    fields.Operation<&TabletPlayButtonController::DisablePlayButtons>("DisablePlayButtons");
}

// No lobby counts as alone. With one slot filled the sum is 1 and the answer is true; with slots 0
// and 2 filled it is 2 and the answer is false.
bool TabletPlayButtonController::PlayingAlone() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return true;
    int filled = 0;
    for (int slot = 0; slot < NetLobby::SlotCount; ++slot) filled += session->MemberAt(slot) ? 1 : 0;
    return filled <= 1;
}

void TabletPlayButtonController::EnablePlayButtons() {
    if (!LobbyManager::instance()) return;
    // Opens the latch that PlayIn closes. Without this a second round of buttons would ignore
    // every press.
    pressedReloadInNewMode = false;
    GetObject().SetActive(true);
    if (IsHostOfSession()) {
        // A host alone in the lobby gets challenge and freeplay only; once a second slot is
        // filled, all four are enabled. This is worked out at the time of the call and does not
        // follow later joins or departures.
        const bool alone = PlayingAlone();
        modePartyButton->SetDisabled(alone);
        modeCreativeButton->SetDisabled(alone);
        modeChallengeButton->SetDisabled(false);
        modeFreeplayButton->SetDisabled(false);
    } else {
        for (TabletButton* button :
             {modePartyButton.Get(), modeCreativeButton.Get(), modeFreeplayButton.Get(), modeChallengeButton.Get()})
            button->SetDisabled(true);
    }
}

void TabletPlayButtonController::DisablePlayButtons() {
    GetObject().SetActive(false);
}

void TabletPlayButtonController::PlayIn(GameMode mode, bool needsCompany) {
    // Company is checked again at the press because a player may have left since the buttons were
    // enabled. A press refused here leaves the latch open.
    if ((needsCompany && PlayingAlone()) || pressedReloadInNewMode) return;
    pressedReloadInNewMode = true;
    // The mode is stored before the callbacks run, so that they find the new one in the settings.
    GameSettings::GetInstance().SetGameMode(mode);
    for (const Call& call : ReloadInNewModeCallback) call.Invoke(this);
}

}  // namespace brambleton
