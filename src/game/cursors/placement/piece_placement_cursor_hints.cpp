/*
 * Decides which button hints appear beside the cursor and what the touch rotation button says.
 * UIUpdate rebuilds ButtonsNotToHide from nothing each time: the Show methods add the buttons that
 * apply to an empty or a full hand, and HideAll then hides the rest. HideAll must therefore come
 * after every ShowHint.
 */
#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/input/hints/cursor_control_hint_button.h"
#include "game/input/hints/cursor_control_hints.h"
#include "game/input/touch/touch_manager.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr std::string_view ROTATE_TEXT = "Inventory/Rotate";
constexpr std::string_view FLIP_TEXT = "Inventory/Flip";
constexpr std::string_view BookText = "Inventory/InventoryTitle";

/// Empty for a way of turning that has no hint.
std::string_view TermFor(OrientMode mode) {
    if (mode == OrientMode::ROTATE) return ROTATE_TEXT;
    // FLIPXANDY and NONE both end up empty here, so callers have to test the term before showing
    // it.
    return mode == OrientMode::FLIPX || mode == OrientMode::FLIPY ? FLIP_TEXT : "";
}

}  // namespace

void PiecePlacementCursor::UIUpdate() {
    if (frozen || placementPhysicsLock || !IsLocal()) return;

    ButtonsNotToHide.clear();
    TouchHint touchHint{ROTATE_TEXT};
    if (heldPiece) {
        ShowHeldPieceHints();
        touchHint = ShowTurnHints();
    } else {
        ShowEmptyHandHints();
    }
    if (IsPlayedByTouch()) ShowTouchHint(touchHint);
    cursorControlHints->HideAll(ButtonsNotToHide);
    if (const Camera* view = controlsCanvas->ViewingCamera()) cursorControlHints->KeepInView(*view);
}

void PiecePlacementCursor::ShowHint(CursorHint hint, std::string_view term, bool highlighted) {
    ButtonsNotToHide.push_back(cursorControlHints->SetButtonVisibleReturn(hint, true, term, highlighted));
}

void PiecePlacementCursor::ShowEmptyHandHints() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    // The modes add up: in FREEPLAY both the inventory and the switch hint appear, in PARTY
    // neither does.
    if (mode != GameMode::PARTY) ShowHint(CursorHint::Inventory, BookText);
    if (mode == GameMode::FREEPLAY) ShowHint(CursorHint::Switch, "InGameText/Switch");
    if (hoveredPiece && hoveredPiece->InteractableInCurrentMode()) ShowHint(CursorHint::PickUp, "Inventory/Pick Up");
    if (CanCopyHoveredPiece()) ShowHint(CursorHint::Copy, "Inventory/Copy");
}

void PiecePlacementCursor::ShowHeldPieceHints() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    if (mode == GameMode::PARTY) return;  // A piece from the box can be neither swapped nor dropped.

    const bool building = mode == GameMode::FREEPLAY || mode == GameMode::CREATIVE;
    // While building, a piece lifted from the level can be stashed. If it is indestructible or not
    // interactable, no inventory hint appears, just the one for cancelling.
    if (!building || !heldPiece->Placed()) {
        ShowHint(CursorHint::Inventory, BookText);
    } else if (!heldPiece->inDestructible && heldPiece->InteractableInCurrentMode()) {
        ShowHint(CursorHint::Inventory, "Inventory/Stash");
    }
    ShowHint(CursorHint::Cancel, "Inventory/Cancel");
}

PiecePlacementCursor::TouchHint PiecePlacementCursor::ShowTurnHints() {
    const std::string_view usual = TermFor(heldPiece->Orientation);
    // An alternate equal to the usual way would repeat the same hint, so it counts as none.
    const bool hasAlternate = heldPiece->OrientationAlt != heldPiece->Orientation;
    const std::string_view alternate = hasAlternate ? TermFor(heldPiece->OrientationAlt) : "";

    // Sprint copies with an empty hand, and chooses the other way of turning with a full one.
    if (!alternate.empty()) ShowHint(CursorHint::Copy, alternate, sprint);
    const std::string_view current = sprint && !alternate.empty() ? alternate : usual;
    if (!current.empty() && !IsPlayedByTouch()) ShowHint(CursorHint::Rotate, current);

    // With no alternate the label is the usual term. If that is empty too, ROTATE_TEXT fills the
    // label and the button is marked as not shown.
    if (alternate.empty()) return {usual.empty() ? ROTATE_TEXT : usual, !usual.empty()};
    if (sprint) return {alternate, true};
    // The label without sprint is the opposite of the alternate, not the usual term, which may be
    // empty. With FLIPXANDY as usual and ROTATE as alternate, the button reads FLIP_TEXT.
    return {alternate == ROTATE_TEXT ? FLIP_TEXT : ROTATE_TEXT, true};
}

void PiecePlacementCursor::ShowTouchHint(const TouchHint& hint) const {
    // Only local player 1 depends on the touch controls being enabled. Without controls the old
    // text stays, but the layout is still updated so that the button goes away.
    const bool hasControls = localNumber != 1 || TouchManager::ControlsEnabled();
    if (hasControls) TouchManager::UpdateRotationText(Localization::Translate(hint.term));
    TouchManager::SetShowRotationButtonLayout(hasControls && hint.shown);
}

}  // namespace brambleton
