#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::OnPlacementCounted(int /*playerNumber*/, int /*pieceID*/, bool /*resetPosition*/) {
    Pending();
}

void VersusControl::OnRemainingPlacementsChanged(int /*playerNumber*/) {
    Pending();
}

void VersusControl::OnPlacementSkipped(int /*playerNumber*/) {
    Pending();
}

void VersusControl::OnPlayerRemoved(int /*networkNumber*/) {
    Pending();
}

void VersusControl::OnPartyCursorSpawned(PartyPickCursor& /*cursor*/) const {
    Pending();
}

void VersusControl::PassHotSeatTurn(bool /*restartTimer*/) {
    Pending();
}

void VersusControl::StopTracking(Cursor& /*cursor*/) const {
    Pending();
}

bool VersusControl::PassesHotSeatFilter(const InputEvent& /*event*/) const {
    Pending();
    return false;
}

int* VersusControl::PlacementsOf(int /*networkNumber*/) {
    Pending();
    return nullptr;
}

}  // namespace brambleton
