/*
 * Turns trigger contacts into hovering, and an accept into a pick or a click. Contacts set
 * `hoveredPick` and enter the cursor in the item's list of hovering cursors; each physics step
 * moves the item to `lastHoveredPick` and drops it unless contacts renew it. Accepting uses
 * whichever of the two is set, preferring the current one. Picks pass one at a time through a
 * static lock, which its holder gives back in its next step. Pause events decide whether the
 * cursor stays live for the menu or vanishes.
 */
#include "game/cursors/pick_cursor.h"

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/physics/collider.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/save_events.h"
#include "game/cursors/pickable_block.h"
#include "game/input/input_event.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/net/command_refusal.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

constexpr float PickPuffScale = 0.7f;
constexpr float AppearPuffScale = 0.8f;

/// Far enough to be out of any picture of the level.
constexpr Vec3 OutOfTheWay{200, 200, 0};

// Inactive children are skipped with all that is below them and keep their old layer. The object
// passed in is moved whether active or not.
void MoveToLayer(Object& object, int layer) {
    object.SetLayer(layer);
    for (const Ref<Object>& child : object.Children()) {
        if (child->IsActiveSelf()) MoveToLayer(*child, layer);
    }
}

// The collider may sit on the item itself or on a direct child of it. An item further up is not
// found.
Ref<IPickable> PickableOf(const Object& object) {
    if (const Ref<IPickable> own = object.Find<IPickable>()) return own;
    return object.Parent() ? object.Parent()->Find<IPickable>() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(PickCursor);

void PickCursor::Describe(Fields& fields) {
    Cursor::Describe(fields);
    fields.Required("SelectionCollider", SelectionCollider);
    fields.Required("cursorPoint", cursorPoint);
    fields.Optional("onLayer", onLayer);
}

void PickCursor::DescribeSynced(SyncedState& state) {
    Cursor::DescribeSynced(state);
    // The host set `pickedPiece` together with the id, so only the other peers look the object up
    // when the id arrives.
    state.AddWithHook(pickedPieceId, [this] {
        if (!Net::IsHost()) pickedPiece = Net::FindObject(pickedPieceId);
    });
    state.Add(PlayerAnimal, onLayer);
}

void PickCursor::OnStart() {
    Cursor::OnStart();
    if (PlayerAnimal > Animals::NONE) SetSprites(PlayerAnimal);
    // Applies the layer that `SetLayer` may only have noted on the server, now that the children
    // are there to be moved.
    SetLayer(onLayer, false);
}

void PickCursor::SetLayer(int layer, bool isServer) {
    onLayer = layer;
    if (!isServer) MoveToLayer(GetObject(), layer);
}

void PickCursor::Enable() {
    Cursor::Enable();
    ClearHoverPick();
    // `tryPickPiece` refuses while a piece is stored, so a cursor that comes out again must forget
    // its last one.
    SetPickedPiece(nullptr);
    // The collider stays off until input, a moving mouse or a touch turns it on, so a cursor that
    // appears on top of an item does not hover it at once.
    SelectionCollider->SetEnabled(false);
    Puff();
    if (!PauseMode) Picking = true;
}

void PickCursor::Disable(bool sound, bool showNotebookSprite) {
    // Asked before the base class disables the cursor, so that disabling it a second time makes no
    // second puff.
    if (!disabled && sound) Puff();
    Cursor::Disable(sound, showNotebookSprite);
    SelectionCollider->SetEnabled(false);
    ClearHoverPick();
    Picking = false;
}

void PickCursor::Vanish() {
    Freeze();
    Disable(true, false);
}

void PickCursor::Puff() {
    const Color tint = PlayerAnimal == Animals::NONE ? cursorColor : Color::White;
    SmokePool::Instance().SpawnSmoke(SmokeType::UIPOOF, GetObject().Position(), AppearPuffScale, tint,
                                     GetObject().Layer());
}

// Hovering

void PickCursor::ReceiveEvent(InputEvent& event) {
    Cursor::ReceiveEvent(event);
    if (!IsPlayedByTouch()) SelectionCollider->SetEnabled(true);
    ScrollTablet(event);
}

void PickCursor::OnLateUpdate() {
    Cursor::OnLateUpdate();
    if (disabled) return;

    if (IsPlayedByTouch()) {
        // A finger hovers only while it is down. That starts once the cursor has left the place of the last touch, and
        // even the shortest tap lasts until it is accepted.
        SelectionCollider->SetEnabled(accept.held || IsAcceptPending());
    } else if (followingMouse) {
        // A mouse that was moving when the cursor came out sends no event until it rests.
        SelectionCollider->SetEnabled(true);
    }
}

void PickCursor::OnStep() {
    Cursor::OnStep();
    // Comes before the `disabled` test because a cursor vanishes right after its pick: if only
    // enabled cursors gave the lock back, the others would go on waiting in `TakePickLock`.
    if (placementLock.Get() == this) placementLock = nullptr;
    if (!disabled) RefreshHover();
}

/// Lets go of the hovered item, so that it stays hovered only if this step's triggers report it again.
void PickCursor::RefreshHover() {
    // For example, a contact with A sets `hoveredPick`. The next step copies A to
    // `lastHoveredPick` and plays the sound. The step after that finds both equal and clears
    // `hoveredPick`; a new contact sets A again, silently, since `lastHoveredPick` still holds it.
    // Without a contact, the following step clears `lastHoveredPick` too.
    if (!hoveredPick) {
        lastHoveredPick = nullptr;
    } else if (hoveredPick != lastHoveredPick) {
        lastHoveredPick = hoveredPick;
        hoveredPick->PlayHoverSound();
    } else {
        ClearHoverPick();
    }
}

void PickCursor::checkHoveredPickAdd(const Collider& collider) {
    if (disabled) return;
    const Ref<IPickable> item = PickableOf(collider.GetObject());
    if (!item || !CanHover(*item)) return;

    // The old item must lose this cursor from its list before `hoveredPick` is overwritten, as
    // `ClearHoverPick` knows only the current one.
    if (item != hoveredPick) ClearHoverPick();
    hoveredPick = item;
    std::vector<Ref<Cursor>>& cursors = item->IHoveredCursors();
    // Contacts are reported again and again while they last. A second entry would make one cursor
    // count as two in the item's highlight.
    if (!Contains(cursors, Ref<Cursor>(this))) cursors.emplace_back(this);
}

bool PickCursor::CanHover(IPickable& item) const {
    if (item.Paused() || item.DeactivatedInBook()) return false;
    if (const auto* button = dynamic_cast<PickableButton*>(&item)) {
        if (!button->IsButtonAllowed() || !button->CursorInsideMaskedArea(cursorPoint->Position())) return false;
    }
    // A cursor with a book hovers the book's items only on the open page. Items outside a book,
    // and cursors without one, are not bound to a page.
    return !InventoryBookMenu || !item.GetInventoryBook() || item.PageNumber() == InventoryBookMenu->currentPage;
}

// Leaves `lastHoveredPick` alone: `RefreshHover` compares with it, and an accept between two steps
// may still need it.
void PickCursor::ClearHoverPick() {
    if (hoveredPick) std::erase(hoveredPick->IHoveredCursors(), Ref<Cursor>(this));
    hoveredPick = nullptr;
}

// Picking

void PickCursor::OnAccept() {
    if (start.down || Tablet::PropagateClick(*this)) return;
    if (!hoverStatePick()) {
        GameEventManager::SendEvent(PickCursorClickedBackgroundEvent{});
        return;
    }

    // In the pause menu a block is not picked. It gets the click through its own `OnAccept`
    // instead, like a button.
    if (!PauseMode && (lastHoveredPick.As<PickableBlock>() || hoveredPick.As<PickableBlock>())) {
        dealWithPickable();
    } else {
        // What lies under the cursor now, if anything: a click may have taken it away from where it hovered before.
        (hoveredPick ? hoveredPick : lastHoveredPick)->OnAccept(*this);
    }
    ClearHoverPick();
}

void PickCursor::dealWithPickable() {
    const Ref<PickableBlock> piece = (hoveredPick ? hoveredPick : lastHoveredPick).As<PickableBlock>();
    if (!piece) return;
    if (piece->Available()) {
        StartRoutine(tryPickPiece());
    } else {
        Audio::Post("UI_Inventory_CannotPlace", GetObject());
    }
}

// If two cursors accept in the same frame, the first takes the lock and the second looks again
// each frame until the first has had its physics step. The lock is not given back when the routine
// ends, so a pick that comes to nothing also holds it until then.
Routine PickCursor::TakePickLock() {
    while (placementLock) co_await NextFrame();
    placementLock = this;
}

Routine PickCursor::tryPickPiece() {
    co_await TakePickLock();
    // `OnAccept` clears `hoveredPick` after starting this routine, so after a wait the item may be
    // left only in `lastHoveredPick`.
    const Ref<IPickable> item = hoveredPick ? hoveredPick : lastHoveredPick;
    if (pickedPiece || !item) co_return;

    Picking = false;
    PlayPickSounds(*item);
    SmokePool::Instance().SpawnSmoke(SmokeType::UIPOOF, GetObject().Position(), PickPuffScale, Color::White,
                                     GetObject().Layer());
    // A pick from the book is announced by event, first that the player leaves the inventory and
    // then which block was taken. `pickedPiece` is not set here.
    if (InventoryBookMenu) {
        GameEventManager::SendEvent(PlayerInventoryEvent{.Entered = false, .PlayerNumber = networkNumber});
        GameEventManager::SendEvent(PickBlockEvent{networkNumber, item->ThisPickableBlock()});
    }
    Vanish();
}

void PickCursor::PlayPickSounds(const IPickable& item) {
    Audio::Post("UI_Inventory_Select_" + item.SFXEventName(), GetObject());
    Audio::Post("UI_InGame_PartyBox_Select_Item", GetObject());
}

Ref<IPickable> PickCursor::Pick() const {
    return pickedPiece ? pickedPiece->Find<IPickable>() : nullptr;
}

// The object and its id must change together, since the id is what the other peers receive and
// resolve.
void PickCursor::SetPickedPiece(Object* piece) {
    pickedPiece = piece;
    pickedPieceId = Net::IdOf(piece);
}

void PickCursor::CmdPickPiece(Object* piece) {
    COMMAND(CmdPickPiece, piece);
    // Every peer shows the pick of the cursor's player, so it must be an item that the party box still offers.
    const Ref<PickableBlock> item = piece ? piece->Find<PickableBlock>() : nullptr;
    // The test applies to commands that have a sender. A null piece passes, so that a pick can be
    // cleared.
    if (Net::CommandSender() && piece && !(item && item->InPartybox && item->Visible)) {
        return RefuseCommand("PickCursor:CmdPickPiece", fmt::format("Cursor {} may not pick object {}: it is no item "
                                                                    "that the party box offers",
                                                                    GetNetId(), Net::IdOf(piece)));
    }
    SetPickedPiece(piece);
}

// Events

void PickCursor::ChangeListener(bool adding) {
    Cursor::ChangeListener(adding);
    GameEventManager::ChangeListener<PlacementTimerDoneEvent, PrepareBlankLevelForScreenShot>(this, adding);
}

void PickCursor::handleEvent(const GameEvent& event) {
    Cursor::handleEvent(event);
    if (auto* pause = event.As<PauseEvent>()) {
        // Another player's pause has been handled by the base class and needs nothing more here.
        if (ignoreDirectPauseEvents || pause->PlayerNumber != networkNumber) return;
        pause->Paused ? StayLiveForPauseMenu() : LeavePauseMode();
    } else if (auto* softPause = event.As<SoftPauseEvent>()) {
        if (softPause->PlayerNumber == networkNumber) OnSoftPause(softPause->SoftPaused);
    } else if (event.Is<PlacementTimerDoneEvent>()) {
        OnPlacementTimerDone();
    } else if (auto* picture = event.As<PrepareBlankLevelForScreenShot>()) {
        // The shift is relative: a cursor at (3, 4) goes to (203, 204) and comes back by the same
        // amount, keeping any movement made in between. This relies on each hiding being followed
        // by one showing.
        GetObject().Teleport(GetObject().Position() + (picture->Hidden ? OutOfTheWay : -OutOfTheWay));
    }
}

// The end of a soft pause is always followed, but its start matters only to a cursor with a book.
void PickCursor::OnSoftPause(bool softPaused) {
    if (!softPaused) {
        LeavePauseMode();
    } else if (InventoryBookMenu) {
        StayLiveForPauseMenu();
    }
}

void PickCursor::OnPlacementTimerDone() {
    // Only pages before `OptionPageNumber` are closed by the timer. From that page on, the book
    // stays open.
    if (Enabled() && InventoryBookMenu && InventoryBookMenu->currentPage < InventoryBookMenu->OptionPageNumber) {
        OnInventory();
    }
}

void PickCursor::StayLiveForPauseMenu() {
    Unpause();
    paused = false;
}

void PickCursor::LeavePauseMode() {
    PauseMode = false;
    // A cursor that was out to pick a piece before the pause stays out and carries on. One that
    // served only the menu has `Picking` unset, because `Enable` leaves it so in `PauseMode`, and
    // goes away.
    if (Picking) return;
    Vanish();
    GameEventManager::SendEvent(
        PlayerInventoryEvent{.Entered = false, .PlayerNumber = networkNumber, .LeavingPauseMenu = true});
}

}  // namespace brambleton
