/*
 * Keeps the play-online button in step with the state of GameSparksManager, which OnUpdate polls.
 * A click runs the permission check, which answers through callbacks before it returns and may set
 * MainUserBanned on the back end. The next update sees that flag and opens the notice, which shows
 * a spinner until ShowBan gets the hours and the reason. Leaving the book hides the notice and
 * clears the flag.
 */
#include "game/lobby/main_menu_online_indicator.h"

#include "engine/physics/box_collider.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/menus/buttons/pickable_main_menu_button.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/screens/tablet_main_menu_online_indicator.h"

namespace brambleton {

REGISTER_COMPONENT(MainMenuOnlineIndicator);

namespace {

constexpr float retryDelay = 3;  ///< Seconds.
const Color usableCaption(1, 1, 1, 1);
const Color unusableCaption(0.5f, 0.5f, 0.5f, 1);

}  // namespace

void MainMenuOnlineIndicator::Describe(Fields& fields) {
    fields.Required("playOnlineText", playOnlineText);
    fields.Required("playOnlineCollider", playOnlineCollider);
    fields.Required("spinnerSprite", spinnerSprite);
    fields.Required("bannedMessage", bannedMessage);
    fields.Required("banTipText", banTipText);
    fields.Required("banTipPermanentText", banTipPermanentText);
    fields.Required("banReasonText", banReasonText);
    fields.Required("banTipTextContainer", banTipTextContainer);
    fields.Required("banTipSpinnerContainer", banTipSpinnerContainer);
}

void MainMenuOnlineIndicator::OnCreate() {
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, true);
}

void MainMenuOnlineIndicator::OnDestroy() {
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, false);
}

// The button starts out unusable; OnUpdate enables it once the back end is connected.
void MainMenuOnlineIndicator::OnStart() {
    playOnlineText->color = unusableCaption;
    playOnlineCollider->SetEnabled(false);
    bannedMessage->GetObject().SetActive(false);
}

void MainMenuOnlineIndicator::handleEvent(const GameEvent& event) {
    const auto* rules = event.As<PlayerInGameRuleEvent>();
    if (!rules || rules->Entered) return;
    HideBan();
    // The flag has to go with the notice, or the next update would open it again.
    if (GameSparksManager* backEnd = GameSparksManager::Instance()) backEnd->MainUserBanned = false;
}

void MainMenuOnlineIndicator::SetPlayOnlineButtonState(bool spinnerActive, bool buttonActive) {
    spinnerSprite->GetObject().SetActive(spinnerActive);
    playOnlineText->color = buttonActive ? usableCaption : unusableCaption;
    playOnlineCollider->SetEnabled(buttonActive);
}

void MainMenuOnlineIndicator::OnUpdate() {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return SetPlayOnlineButtonState(false, false);
    if (backEnd->Connected()) {
        SetPlayOnlineButtonState(false, true);
    } else {
        // If the back end isn't connecting but may retry by itself, neither branch runs: caption
        // and spinner keep their last look, so the button doesn't flicker between tries. The
        // collider is switched off below in any case.
        if (backEnd->Connecting())
            SetPlayOnlineButtonState(true, false);
        else if (!backEnd->AllowAutoRetry())
            SetPlayOnlineButtonState(false, false);
        playOnlineCollider->SetEnabled(false);
        backEnd->EnableRetry(retryDelay);
    }
    // The test for an active notice means the ban details are asked for once per showing, not on
    // each update.
    if (backEnd->MainUserBanned && !bannedMessage->GetObject().IsActiveSelf()) EnableBanMessage();
}

// The masks are set before the check and cleared only if it fails, so that no second button can be
// pressed while the online menu opens.
void MainMenuOnlineIndicator::OnClickPlayOnlineButton(std::function<void(bool)> onResponse) {
    Ref<MainMenuOnlineIndicator> self(this);
    EnsureMainUserOnlinePermissionsValid(
        std::move(onResponse),
        [self] {
            if (self) self->SetPlayOnlineButtonState(true, false);
            PickableButton::maskAll = true;
        },
        [self](bool passed) {
            if (passed) return;
            PickableButton::ResetMasks();
            if (self) self->SetPlayOnlineButtonState(false, true);
        },
        this);
}

// The order is before, check, after, onResponse. Without a connection it ends with after(false),
// and onResponse is never called. A permission level of 0 or more passes; with -1 the user is
// marked as banned and both callbacks get false.
void MainMenuOnlineIndicator::EnsureMainUserOnlinePermissionsValid(std::function<void(bool)> onResponse,
                                                                   std::function<void()> before,
                                                                   std::function<void(bool)> after, Component*) {
    if (before) before();
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd || !backEnd->Connected()) {
        if (after) after(false);
        return;
    }
    const bool passed = backEnd->MainUserPermissionLevel() >= 0;
    if (!passed) backEnd->MainUserBanned = true;
    if (after) after(passed);
    if (onResponse) onResponse(passed);
}

void MainMenuOnlineIndicator::EnableBanMessage() {
    bannedMessage->GetObject().SetActive(true);
    bannedMessage->Enable(true);
    banTipTextContainer->SetActive(false);
    banTipSpinnerContainer->SetActive(true);

    TabletMainMenuOnlineIndicator::RequestBanInfo(
        *this, [self = Ref<MainMenuOnlineIndicator>(this)](int hours, const std::string& reason) {
            self->ShowBan(hours, reason);
        });
}

// With -1 hours the permanent text shows and no time is worked out. With 5 the timed text shows
// BanTimeText(5), and 0 still counts as a timed ban.
void MainMenuOnlineIndicator::ShowBan(int hoursToGo, const std::string& banReason) {
    banTipTextContainer->SetActive(true);
    banTipSpinnerContainer->SetActive(false);
    const bool permanent = hoursToGo < 0;
    banTipPermanentText->GetObject().SetActive(permanent);
    banTipText->GetObject().SetActive(!permanent);
    if (!permanent) banTipText->SetText(TabletMainMenuOnlineIndicator::BanTimeText(hoursToGo));
    banReasonText->SetText(banReason);
    SetPlayOnlineButtonState(false, false);
}

void MainMenuOnlineIndicator::HideBan() {
    bannedMessage->Disable();
    bannedMessage->GetObject().SetActive(false);
}

}  // namespace brambleton
