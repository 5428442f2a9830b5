/*
 * Binds the rule book to its scene objects, fills its lines once, and routes back, rotate and
 * scroll input. Initialize collects the point widgets, refreshes the lines and locks the controls
 * on a client. Input goes first to an open overlay, then to the page that subdialogController
 * reports as current, and for back to the base screen at the end. The input handlers return true
 * once they have used up the press. Running routines advance only through OnUpdate.
 */
#include "game/tablet/rules/tablet_rules_screen.h"

#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_point_widget.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletRulesScreen);

// Asked afresh at each call, but Initialize applies the answer to the controls only once.
bool MayEditRules() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return !session || session->IsHost();
}

// The split between required and optional matters: the code below uses subdialogController and
// pointSettingsSubdialog without a test, while it checks optional references before using them.
// Making a required field optional therefore needs new null checks.
void TabletRulesScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("rulesetInfoContainer", rulesetInfoContainer);
    fields.Required("rulesetNameText", rulesetNameText);
    fields.Required("rulesetDescriptionText", rulesetDescriptionText);
    fields.Optional("rulesetSaveButton", rulesetSaveButton);
    fields.Optional("rulesetResetButton", rulesetResetButton);
    fields.Optional("rulesetLoadButton", rulesetLoadButton);
    fields.Optional("rulesetNameButton", rulesetNameButton);
    fields.Optional("clientDisableGroups", clientDisableGroups);
    fields.Required("subdialogController", subdialogController);
    fields.Required("mainRulesPageSubdialog", mainRulesPageSubdialog);
    fields.Optional("modalOverlay", modalOverlay);
    fields.Optional("presetOverlay", presetOverlay);
    fields.Required("pointsToWinLabel", pointsToWinLabel);
    fields.Required("lengthLimitLabel", lengthLimitLabel);
    fields.Required("placementTimerLabel", placementTimerLabel);
    fields.Required("runTimeLimitLabel", runTimeLimitLabel);
    fields.Required("doublePartyBoxLabel", doublePartyBoxLabel);
    fields.Required("piecesPerRoundLabel", piecesPerRoundLabel);
    fields.Required("respawnModeLabel", respawnModeLabel);
    fields.Required("partyBoxModeLabel", partyBoxModeLabel);
    fields.Required("pointSettingsSubdialog", pointSettingsSubdialog);
    fields.Optional("blockSettingsSubdialog", blockSettingsSubdialog);
    fields.Optional("tabletBlockList", tabletBlockList);
    fields.Optional("showPercentCheckbox", showPercentCheckbox);
    fields.Optional("competiveRandomizerToggle", competiveRandomizerToggle);
    fields.Required("modifierSettingsSubdialog", modifierSettingsSubdialog);
    fields.Optional("modifierSettingsScroller", modifierSettingsScroller);
    fields.Optional("ModifierDisableGroup", ModifierDisableGroup);
    fields.Optional("modifierGravityLabel", modifierGravityLabel);
    fields.Optional("modifierJumpSpeedLabel", modifierJumpSpeedLabel);
    fields.Optional("modifierSprintSpeedLabel", modifierSprintSpeedLabel);
    fields.Optional("modifierWallJumpsDisabledLabel", modifierWallJumpsDisabledLabel);
    fields.Optional("modifierWallSlidesDisabledLabel", modifierWallSlidesDisabledLabel);
    fields.Optional("modifierGameSpeedLabel", modifierGameSpeedLabel);
    fields.Optional("modifierDanceInvincibilityLabel", modifierDanceInvincibilityLabel);
    fields.Optional("modifierMirrorControlsLabel", modifierMirrorControlsLabel);
    fields.Optional("modifierPlatformSpeedLabel", modifierPlatformSpeedLabel);
    fields.Optional("modifierRateOfFireLabel", modifierRateOfFireLabel);
    fields.Optional("modifierMultiJumpLabel", modifierMultiJumpLabel);
    fields.Optional("modifierProjectilesExplodeLabel", modifierProjectilesExplodeLabel);
    fields.Optional("modifierCharacterSizeLabel", modifierCharacterSizeLabel);
    fields.Optional("modifierJetpackMode", modifierJetpackMode);
    fields.Optional("modifierPostDeathBehaviorModeLabel", modifierPostDeathBehaviorModeLabel);
    fields.Optional("modifierMirrorLevelLabel", modifierMirrorLevelLabel);
    fields.Optional("modifierDoomsdayMeteorsLabel", modifierDoomsdayMeteorsLabel);
    fields.Optional("modifierDoomsdayLavaLabel", modifierDoomsdayLavaLabel);
    fields.Optional("modifierPlayerPlayerCollisionsLabel", modifierPlayerPlayerCollisionsLabel);
    fields.Optional("modifierProjectileSpeedLabel", modifierProjectileSpeedLabel);
    fields.Optional("modifierInvisibilityLabel", modifierInvisibilityLabel);
    fields.Optional("modifierFrictionlessLabel", modifierFrictionlessLabel);
    fields.Optional("previewModifiersToggle", previewModifiersToggle);
    fields.Optional("forceLobbyModifiersToggle", forceLobbyModifiersToggle);
    fields.Optional("HostControlMessage", HostControlMessage);

    // EnterSubdialog is overloaded, so the cast has to pick one. The pointer version ignores null
    // and passes everything else on to the reference version.
    fields.Operation<static_cast<void (TabletRulesScreen::*)(Object*)>(&TabletRulesScreen::EnterSubdialog)>(
        "EnterSubdialog");
    fields.Operation<&TabletRulesScreen::OnPressBack>("OnPressBack");
    fields.Operation<&TabletRulesScreen::OnClickPointTypeEnabled>("OnClickPointTypeEnabled");
    fields.Operation<&TabletRulesScreen::OnClickPlusPoint>("OnClickPlusPoint");
    fields.Operation<&TabletRulesScreen::OnClickMinusPoint>("OnClickMinusPoint");
    fields.Operation<&TabletRulesScreen::OnClickNextGameMode>("OnClickNextGameMode");
    fields.Operation<&TabletRulesScreen::OnClickPrevGameMode>("OnClickPrevGameMode");
    fields.Operation<&TabletRulesScreen::OnToggleForceTrueRandomBlocks>("OnToggleForceTrueRandomBlocks");
    fields.Operation<&TabletRulesScreen::OnClickToggleAdvancedProbabilities>("OnClickToggleAdvancedProbabilities");
    fields.Operation<&TabletRulesScreen::OnClickAlwaysAwardHint>("OnClickAlwaysAwardHint");
    fields.Operation<&TabletRulesScreen::OnClickLobbyModifiersHint>("OnClickLobbyModifiersHint");
    fields.Operation<&TabletRulesScreen::OnClickCompetitiveRandomizer>("OnClickCompetitiveRandomizer");
    fields.Operation<&TabletRulesScreen::OnClickResetGameRulesPage>("OnClickResetGameRulesPage");
    fields.Operation<&TabletRulesScreen::OnClickResetPointsPage>("OnClickResetPointsPage");
    fields.Operation<&TabletRulesScreen::OnClickResetModifiersPage>("OnClickResetModifiersPage");
    fields.Operation<&TabletRulesScreen::OnClickSaveRuleset>("OnClickSaveRuleset");
    fields.Operation<&TabletRulesScreen::OnClickLoadRuleset>("OnClickLoadRuleset");
    fields.Operation<&TabletRulesScreen::OnClickResetRuleset>("OnClickResetRuleset");
    fields.Operation<&TabletRulesScreen::OnClickRandomizeModifiers>("OnClickRandomizeModifiers");
    fields.Operation<&TabletRulesScreen::OnTogglePreviewModsInTreehouse>("OnTogglePreviewModsInTreehouse");
    fields.Operation<&TabletRulesScreen::OnToggleForceLobbyModifiers>("OnToggleForceLobbyModifiers");
    fields.Operation<&TabletRulesScreen::OnPointTypeModalClosed>("OnPointTypeModalClosed");
}

void TabletRulesScreen::OnStart() {
    Initialize();
}

void TabletRulesScreen::OnDestroy() {
    ChangeListener(false);
}

void TabletRulesScreen::Initialize() {
    if (initialized) return;
    // Set before the work starts, so a call that comes back here during the setup returns at once.
    initialized = true;
    ChangeListener(true);

    // Inactive objects are included because a page that is not showing may be switched off, and
    // its widgets would be missed. The map has to be filled before the refreshes below, since
    // WidgetOf finds nothing until then. If two widgets share a point type, the later one replaces
    // the earlier.
    for (const Ref<TabletPointWidget>& widget :
         pointSettingsSubdialog->FindAllInChildren<TabletPointWidget>(Inactive::Include))
        pointWidgets[widget->PointType()] = widget;

    UpdateAllRuleButtons();
    UpdateAllPointButtons();
    UpdateAllModifierButtons();

    const bool editable = MayEditRules();
    if (editable) {
        // Only a peer that may edit takes the name and description from its own settings; a client
        // gets them in step with the host through messages.
        UpdateRulesetText(GameSettings::GetInstance().GetCurrentRuleset().get());
    } else {
        for (const Ref<TabletDisableGroup>& group : clientDisableGroups)
            if (group) group->SetDisabled(true);
        if (rulesetNameButton) rulesetNameButton->SetInteractable(false);
    }
    if (HostControlMessage) HostControlMessage->SetActive(!editable);

    const Ref<LobbyManager> session = LobbyManager::instance();
    // With a game controller in the session these two toggles are hidden. Without a session, or
    // without a controller, their objects are left as they are.
    if (session && session->CurrentGameController) {
        if (forceLobbyModifiersToggle) forceLobbyModifiersToggle->GetObject().SetActive(false);
        if (previewModifiersToggle) previewModifiersToggle->GetObject().SetActive(false);
    }
    // The list takes the opposite flag: true means disabled, so a client passes true.
    if (tabletBlockList) tabletBlockList->Initialize(!editable);
}

void TabletRulesScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // Step returns false when a routine has finished; clearing it then keeps it from being stepped
    // again.
    if (rulesetNameAnim && !rulesetNameAnim.Step()) rulesetNameAnim = {};
    if (modifierLock && !modifierLock.Step()) modifierLock = {};
}

// Gives null for a type that has no widget on the points page, so callers have to test the result.
TabletPointWidget* TabletRulesScreen::WidgetOf(PointBlockType type) const {
    const Ref<TabletPointWidget>* found = pointWidgets.find(type);
    return found ? found->Get() : nullptr;
}

// The pages

void TabletRulesScreen::EnterSubdialog(Object& target) {
    // A request during a slide is dropped whole: lastEnteredSubdialog keeps its old page too, so
    // rotate right will not lead to a page that was never entered.
    if (subdialogController->IsAnimating()) return;
    lastEnteredSubdialog = &target;
    subdialogController->TransitionLeftTo(target);
}

namespace {

// The null test lets callers pass optional pages directly, and keeps an unset page from matching
// when the controller has no current one.
bool Showing(const TabletSubdialogController& controller, const Ref<Object>& page) {
    return page && controller.CurrentSubdialog() == page.Get();
}

// Without a cursor the turn counts as a button press, not as the wheel.
bool FromWheel(const PickCursor* cursor) {
    return cursor && cursor->LastRotateWasMouseWheel();
}

}  // namespace

// Closes one layer per press, from the top down: the modal overlay, the preset overlay, then the
// sub-page. Changing the order would move the page underneath while an overlay still covers it.
bool TabletRulesScreen::OnPressBack(PickCursor* cursor) {
    // An overlay that is still opening counts as well, so an early press cancels it instead of
    // leaving the page behind it.
    if (modalOverlay && (modalOverlay->IsOpen() || modalOverlay->IsOpening())) {
        modalOverlay->OnCancel();
        return true;
    }
    if (presetOverlay && presetOverlay->IsOpen()) {
        presetOverlay->OnPressBack(cursor);
        return true;
    }
    // No page may be left while no piece can be dealt.
    if (Showing(*subdialogController, blockSettingsSubdialog) && GameSettings::GetInstance().AvailableBlocks() == 0)
        return true;
    // On the main page nothing of the rule book is left to close, so the base screen decides what
    // back does and whether it was used.
    if (subdialogController->IsOnMainSubdialog()) return TabletScreen::OnPressBack(cursor);
    subdialogController->PopSubdialog();
    return true;
}

// An open preset overlay gets the first chance, but if it does not use the turn, the page below
// may.
bool TabletRulesScreen::OnRotateRight(PickCursor* cursor) {
    if (presetOverlay && presetOverlay->IsOpen() && presetOverlay->OnRotateRight(cursor)) return true;
    // With three pages, pages 0 and 1 move on, while page 2 fails 2 < 2 and falls through to the
    // end, which returns false. Wheel turns do not flip pages here.
    if (Showing(*subdialogController, blockSettingsSubdialog) && !FromWheel(cursor) && tabletBlockList &&
        tabletBlockList->CurrentPage() < tabletBlockList->NumPages() - 1) {
        // Pressing the page's own button makes the turn act like a click on it. OnAccept needs a
        // real cursor, so without one, or without a button, the list is called directly.
        if (tabletBlockList->nextButton && cursor) {
            tabletBlockList->nextButton->OnAccept(*cursor);
        } else {
            tabletBlockList->OnClickNextPage(cursor);
        }
        return true;
    }
    if (Showing(*subdialogController, modifierSettingsSubdialog) && FromWheel(cursor)) {
        if (modifierSettingsScroller) {
            // A camera flipped on x swaps the two directions. OnRotateLeft holds the mirror image
            // of this choice, so change both together.
            if (Modifiers::GetInstance().CameraFlippedOnX()) {
                modifierSettingsScroller->OnClickScrollMinus(cursor);
            } else {
                modifierSettingsScroller->OnClickScrollPlus(cursor);
            }
        }
        // The wheel is used up on this page even when there is no scroller to move.
        return true;
    }
    // Returns to the sub-page entered last. Before any has been entered there is no target, and
    // the turn stays unused. The wheel is left out, so scrolling on the main page does not slide
    // it away.
    if (subdialogController->IsOnMainSubdialog() && !FromWheel(cursor) && lastEnteredSubdialog) {
        subdialogController->TransitionLeftTo(*lastEnteredSubdialog);
        return true;
    }
    return false;
}

// Mirrors OnRotateRight for the piece and modifier pages, but has no step between the main page
// and a sub-page: on the first piece page a left turn returns false, and only back leaves.
bool TabletRulesScreen::OnRotateLeft(PickCursor* cursor) {
    if (presetOverlay && presetOverlay->IsOpen() && presetOverlay->OnRotateLeft(cursor)) return true;
    if (Showing(*subdialogController, modifierSettingsSubdialog) && FromWheel(cursor)) {
        if (modifierSettingsScroller) {
            if (Modifiers::GetInstance().CameraFlippedOnX()) {
                modifierSettingsScroller->OnClickScrollPlus(cursor);
            } else {
                modifierSettingsScroller->OnClickScrollMinus(cursor);
            }
        }
        return true;
    }
    if (Showing(*subdialogController, blockSettingsSubdialog) && !FromWheel(cursor) && tabletBlockList &&
        tabletBlockList->CurrentPage() > 0) {
        if (tabletBlockList->prevButton && cursor) {
            tabletBlockList->prevButton->OnAccept(*cursor);
        } else {
            tabletBlockList->OnClickPreviousPage(cursor);
        }
        return true;
    }
    return false;
}

// Only the vertical part counts, and only on the modifiers page; elsewhere the scroll has no
// effect.
void TabletRulesScreen::OnCursorScroll(Vec2 amount) {
    if (Showing(*subdialogController, modifierSettingsSubdialog) && modifierSettingsScroller)
        modifierSettingsScroller->ApplyScrolling(amount.y);
}

void TabletRulesScreen::OnModalOverlayClosed() {
    TabletScreen::OnModalOverlayClosed();
    // Refreshes the line of the rule that the overlay was showing. The index 0 is a filler for
    // rules without a point type.
    if (modalOverlay) UpdateButtonValue(modalOverlay->CurrentOverlayType(), 0);
}

// Point rules need the type as index, or the line of whichever type has the value 0 would be
// refreshed instead of the edited one.
void TabletRulesScreen::OnPointTypeModalClosed() {
    if (modalOverlay) UpdateButtonValue(modalOverlay->CurrentOverlayType(), ToInt(modalOverlay->currentPointType));
}

}  // namespace brambleton
