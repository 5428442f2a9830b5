#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::ToPlaceMode() {
    Pending();
}

void VersusControl::DoPlaceMode() {
    Pending();
}

void VersusControl::HandOutCreativePieces(int /*placements*/) {
    Pending();
}

void VersusControl::ComputeGameIntensity() {
    Pending();
}

void VersusControl::SetupPlacementCursors() {
    Pending();
}

void VersusControl::RpcSetupPlacementCursors(bool /*waitForForcedPieces*/) {
    Pending();
}

void VersusControl::RpcShowPlacementWarning(float /*time*/, bool /*showText*/) {
    Pending();
}

void VersusControl::RpcSendPlacementTimerDone() {
    Pending();
}

void VersusControl::RpcRemoveUnplacedObjects() {
    Pending();
}

bool VersusControl::AreAllPiecesReady() const {
    Pending();
    return false;
}

void VersusControl::TryToStartRun() {
    Pending();
}

Routine VersusControl::ChangeToPlayPhaseDelayed() {
    Pending();
    co_return;
}

void VersusControl::SendSkippedPlacement(const PiecePlacementCursor& /*cursor*/) const {
    Pending();
}

void VersusControl::BringOutCursor(GamePlayer& /*player*/, Vec3 /*position*/) {
    Pending();
}

}  // namespace brambleton
