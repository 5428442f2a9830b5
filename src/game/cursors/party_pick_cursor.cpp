/*
 * Lets a player take one item from the party box and reports the choice to the host. Accepting a
 * block starts a routine that waits for the lock shared by the pick cursors, stores the piece,
 * sends its id and vanishes. If the placement timer ends while the cursor is still enabled, the id
 * sent is 0.
 */
#include "game/cursors/party_pick_cursor.h"

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/system/log.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/net/messages/piece_messages.h"

namespace brambleton {
namespace {

// The dynamic type must match exactly, so an item of a class derived from `Kind` does not count.
template <class Kind>
bool IsExactly(const IPickable* item) {
    return item && typeid(*item) == typeid(Kind);
}

}  // namespace

REGISTER_COMPONENT(PartyPickCursor);

void PartyPickCursor::DescribeSynced(SyncedState& state) {
    PickCursor::DescribeSynced(state);
    state.Add(SpawnedOnClient);
}

void PartyPickCursor::OnStart() {
    PickCursor::OnStart();
    GameEventManager::SendEvent(PartyCursorSpawnedEvent{this});
    if (HasAuthority()) CmdSetSpawned(true);
}

void PartyPickCursor::CmdSetSpawned(bool isSpawned) {
    COMMAND(CmdSetSpawned, isSpawned);
    SpawnedOnClient = isSpawned;
}

void PartyPickCursor::handleEvent(const GameEvent& event) {
    // It stops also for the player who paused: the pause menu has a cursor of its own.
    if (auto* pause = event.As<PauseEvent>()) return ApplyPause(pause->Paused);
    PickCursor::handleEvent(event);
}

void PartyPickCursor::OnAccept() {
    if (!hoverStatePick()) return;
    if (IsExactly<PickableBlock>(lastHoveredPick) || IsExactly<PickableBlock>(hoveredPick)) {
        StartRoutine(tryPickPiece());
    }

    if (!hoverStatePick()) return;
    if (IsExactly<PickableButton>(lastHoveredPick)) {
        lastHoveredPick->OnAccept(*this);
    } else if (IsExactly<PickableButton>(hoveredPick)) {
        hoveredPick->OnAccept(*this);
    }
}

Routine PartyPickCursor::tryPickPiece() {
    co_await TakePickLock();
    // Read only after the wait, and without falling back on `lastHoveredPick` as the base does: if
    // the cursor no longer hovers anything by then, nothing is picked.
    const Ref<IPickable> item = hoveredPick;
    if (pickedPiece || !item) co_return;

    Picking = false;
    PlayPickSounds(*item);
    SetPickedPiece(Net::FindObject(item->netIdValue()));
    if (HasAuthority()) SendPick(item->netIdValue());
    Vanish();
}

void PartyPickCursor::OnPlacementTimerDone() {
    Log::Info("Received PlacementTimerDoneEvent");
    // Must come before `Vanish`, which disables the cursor. Only the peer with authority sends, so
    // other copies of this cursor stay silent.
    if (Enabled() && HasAuthority()) SendPick(0);
    Vanish();
}

void PartyPickCursor::SendPick(NetId item) const {
    MsgPiecePicked message;
    message.PickableNetID = item;
    message.PlayerNumber = networkNumber;
    Net::SendToHost(message);
}

}  // namespace brambleton
