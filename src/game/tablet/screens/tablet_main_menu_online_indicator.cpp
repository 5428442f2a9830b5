/*
 * Keeps the play-online buttons in step with the back end's session and shows the ban notice. Each
 * update mirrors the connection state unless a permission check has set recheckingPermissions, and
 * then looks for a newly reported ban. A click runs the permission check, which may mark the main
 * user as banned; the next update turns that mark into a notice and requests its details.
 * banMessageEnabled records that the notice is up, and HideBan clears it.
 */
#include "game/tablet/screens/tablet_main_menu_online_indicator.h"

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/platform/platform_services.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletMainMenuOnlineIndicator);

namespace {

/// Seconds the back end is given before a session that is down signs in again.
constexpr float retryDelay = 3;

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void TabletMainMenuOnlineIndicator::Describe(Fields& fields) {
    fields.Optional("playOnlineDisableGroups", playOnlineDisableGroups);
    fields.Optional("playOnlineButtons", playOnlineButtons);
    fields.Optional("playOnlineSpinners", playOnlineSpinners);
    fields.Required("banMessageCanvasGroup", banMessageCanvasGroup);
    fields.Required("banTextContainer", banTextContainer);
    fields.Required("banTipSpinner", banTipSpinner);
    fields.Optional("bannedMessage", bannedMessage);
    fields.Required("banTipText", banTipText);
    fields.Required("banTipPermanentText", banTipPermanentText);
    fields.Required("banReasonText", banReasonText);
    fields.Operation<&TabletMainMenuOnlineIndicator::ResetForcedSet>("ResetForcedSet");
}

void TabletMainMenuOnlineIndicator::OnCreate() {
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, true);
}

void TabletMainMenuOnlineIndicator::OnDestroy() {
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, false);
}

void TabletMainMenuOnlineIndicator::OnStart() {
    // Buttons start out disabled and are enabled by the updates that follow.
    for (const Ref<TabletDisableGroup>& group : playOnlineDisableGroups)
        if (group) group->SetDisabled(true);
    HideBan();
}

void TabletMainMenuOnlineIndicator::handleEvent(const GameEvent& event) {
    const auto* rules = event.As<PlayerInGameRuleEvent>();
    // Only a player leaving matters here; an entering player changes nothing.
    if (!rules || rules->Entered) return;
    // The next player at the title starts unbanned until the back end says otherwise.
    HideBan();
    // Has to go together with HideBan: if the mark stayed set, the next OnUpdate would raise the
    // notice again.
    if (GameSparksManager* backEnd = GameSparksManager::Instance()) backEnd->MainUserBanned = false;
}

// The state of the buttons

void TabletMainMenuOnlineIndicator::SetPlayOnlineButtonState(bool spinnerActive, bool buttonActive) {
    for (const Ref<UiImage>& spinner : playOnlineSpinners)
        if (spinner) spinner->GetObject().SetActive(spinnerActive);
    for (const Ref<TabletDisableGroup>& group : playOnlineDisableGroups)
        if (group && group->Disabled() == buttonActive) group->SetDisabled(!buttonActive);
}

void TabletMainMenuOnlineIndicator::OnUpdate() {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!recheckingPermissions) MirrorSession();
    // banMessageEnabled makes this happen once per ban; without that test a request for the
    // details would go out every frame.
    if (backEnd && backEnd->MainUserBanned && !banMessageEnabled) EnableBanMessage();
    if (banMessageEnabled) FollowCursorsWithBanNotice();
}

void TabletMainMenuOnlineIndicator::MirrorSession() {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // With no back end there is nothing to wait for, so the spinner is off and the button can be
    // pressed.
    if (!backEnd) {
        SetPlayOnlineButtonState(false, true);
        return;
    }
    if (backEnd->Connected()) {
        SetPlayOnlineButtonState(false, !banMessageEnabled);
        return;
    }
    // A session that is down and not connecting, but may retry by itself, keeps its previous look,
    // so the spinner does not flicker between attempts.
    if (backEnd->Connecting())
        SetPlayOnlineButtonState(true, true);
    else if (!backEnd->AllowAutoRetry())
        SetPlayOnlineButtonState(false, true);
    backEnd->EnableRetry(retryDelay);
}

void TabletMainMenuOnlineIndicator::FollowCursorsWithBanNotice() {
    if (!banMessageCanvasGroup) return;
    for (const Ref<TabletButton>& button : playOnlineButtons)
        if (button) banMessageCanvasGroup->alpha = button->HasTrackedCursors() ? 1.f : 0.f;
}

// The main user's check

void TabletMainMenuOnlineIndicator::OnClickPlayOnlineButton(Response onResponse) {
    // The callbacks hold a reference and test it, because they can outlive this call.
    Ref<TabletMainMenuOnlineIndicator> self(this);
    EnsureMainUserOnlinePermissionsValid(
        std::move(onResponse),
        [self] {
            if (!self) return;
            // Stops MirrorSession from undoing the spinner and disabled button set on the next
            // line.
            self->recheckingPermissions = true;
            self->SetPlayOnlineButtonState(true, false);
        },
        [self](bool passed) {
            if (!self) return;
            self->recheckingPermissions = false;
            // Only a failed check restores the button here. After a pass the spinner is left to
            // the response, which goes on to open the menu.
            if (!passed) self->SetPlayOnlineButtonState(false, !self->banMessageEnabled);
        },
        *this, false);
}

// Runs the check in one of two ways. With force it waits for the back end on the runner's routine
// and answers later; without force it judges the current session at once, before returning. In
// both, a permission level below 0 marks the main user as banned.
void TabletMainMenuOnlineIndicator::EnsureMainUserOnlinePermissionsValid(Response onResponse, BeforeChecks before,
                                                                         AfterChecks after, Component& runner,
                                                                         bool force) {
    if (before) before();
    Log::Info("Is UGC restricted: {}", BoolText(IPlatformServices::Get().UGCRestricted()));
    // The after step comes before the response. The home page's response may set the rechecking
    // flag again, and the reverse order would clear it.
    auto answer = [onResponse, after](bool passed) {
        if (after) after(passed);
        if (onResponse) onResponse(passed);
    };

    if (force) {
        Log::Info("Forcing permission check");
        runner.StartRoutine(WaitForGameSparks([answer](bool connected) {
            GameSparksManager* backEnd = GameSparksManager::Instance();
            // The instance is fetched again once the wait is over, so a back end that has gone by
            // then counts as a failure.
            bool passed = connected && backEnd;
            if (passed && backEnd->MainUserPermissionLevel() < 0) {
                backEnd->MainUserBanned = true;
                passed = false;
            }
            answer(passed);
        }));
        return;
    }

    Log::Info("Online permissions valid");
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd || !backEnd->Connected()) {
        if (after) after(false);
        return;
    }
    // Level 0 passes, while -1 falls through, sets MainUserBanned and answers false. OnUpdate then
    // sees the mark and raises the notice.
    if (backEnd->MainUserPermissionLevel() >= 0) {
        answer(true);
        return;
    }
    backEnd->MainUserBanned = true;
    answer(false);
}

// Waits frame by frame until the back end is connected or has stopped trying, then answers once
// with the final state. If no attempt is running at the start, it answers without waiting a frame.
Routine TabletMainMenuOnlineIndicator::WaitForGameSparks(Response onResponse) {
    Log::Info("Waiting for backend");
    // Both tests fetch the instance on each call, so a back end that appears or vanishes between
    // frames is noticed.
    auto connected = [] {
        const GameSparksManager* backEnd = GameSparksManager::Instance();
        return backEnd && backEnd->Connected();
    };
    auto connecting = [] {
        const GameSparksManager* backEnd = GameSparksManager::Instance();
        return backEnd && backEnd->Connecting();
    };
    while (!connected()) {
        if (!connecting()) {
            Log::Info("Backend is not trying to connect. Status: {}", BoolText(connected()));
            break;
        }
        co_await NextFrame();
        if (!connected() && !connecting()) {
            Log::Info("Tried connecting to backend. Connected: {}", BoolText(connected()));
            break;
        }
    }
    PickableButton::ResetMasks();
    Log::Info("Done waiting for backend: {}", BoolText(connected()));
    if (onResponse) onResponse(connected());
}

// The ban notice

void TabletMainMenuOnlineIndicator::EnableBanMessage() {
    for (const Ref<TabletDisableGroup>& group : playOnlineDisableGroups)
        if (group) group->SetDisabled(true);
    // Set before the answer arrives, so updates during the wait do not send the request again.
    // Until then the spinner stands in for the text.
    banMessageEnabled = true;
    if (banTextContainer) banTextContainer->SetActive(false);
    if (banTipSpinner) banTipSpinner->GetObject().SetActive(true);

    RequestBanInfo(*this, [self = Ref<TabletMainMenuOnlineIndicator>(this)](int hours, const std::string& reason) {
        // RequestBanInfo tests the same object for being alive before it calls this, so self is
        // valid here.
        self->ShowBan(hours, reason);
    });
}

void TabletMainMenuOnlineIndicator::RequestBanInfo(Component& owner,
                                                   std::function<void(int, const std::string&)> show) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The listener is attached before the request is sent, so no answer can come too early for it.
    // An error or an answer without script data ends without calling show.
    query->FinishListeners.ConnectForever([alive = Ref<Component>(&owner), show](GameSparksQuery& done) {
        if (!alive) return;
        if (done.HasError()) {
            Log::Error("Ban info not found... {}", done.Error());
            return;
        }
        const std::shared_ptr<GSData> ban = done.GetResultDataGSData("scriptData");
        if (!ban) return;
        // Missing numbers count as 0. A permanent ban replaces the hours with -1, the sign that
        // ShowBan reads: 30 hours with permanent 1 is passed on as -1.
        int hours = static_cast<int>(ban->GetLong("hoursToGo").value_or(0));
        if (ban->GetLong("permanent").value_or(0) == 1) hours = -1;
        show(hours, ban->GetString("reason").value_or(""));
    });
    query->SendSimpleRequest("GetBanInfo", {}, true);
}

std::string TabletMainMenuOnlineIndicator::BanTimeText(int hoursToGo) {
    // Splits the total into whole days and remaining hours: 50 gives 2 days and 2 hours, 24 gives
    // 1 day and 0 hours. A total of 0 is shown as 1 hour, so the notice does not claim that no
    // time is left. Negative totals do not reach this method from ShowBan.
    const int hours = hoursToGo == 0 ? 1 : hoursToGo % 24;
    return Localization::Translate("Options/Start/BannedTipText", hoursToGo / 24, hours);
}

void TabletMainMenuOnlineIndicator::ShowBan(int hoursToGo, const std::string& banReason) {
    if (banTextContainer) banTextContainer->SetActive(true);
    if (banTipSpinner) banTipSpinner->GetObject().SetActive(false);
    // Exactly one of the two tips is active: a negative total selects the permanent one, and 0 or
    // more selects the one with the time.
    const bool permanent = hoursToGo < 0;
    banTipPermanentText->GetObject().SetActive(permanent);
    banTipText->GetObject().SetActive(!permanent);
    if (!permanent) banTipText->SetText(BanTimeText(hoursToGo));
    banReasonText->SetText(banReason);
    SetPlayOnlineButtonState(false, !banMessageEnabled);
}

void TabletMainMenuOnlineIndicator::HideBan() {
    // Clearing the flag also lets OnUpdate raise a notice for a later ban. The buttons are not
    // touched here; MirrorSession sets them.
    banMessageEnabled = false;
    if (banTextContainer) banTextContainer->SetActive(false);
    if (banTipSpinner) banTipSpinner->GetObject().SetActive(false);
}

}  // namespace brambleton
