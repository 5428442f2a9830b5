#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::SetupPartyBoxForRound(bool /*doChoosePieces*/) {
    Pending();
}

void VersusControl::CountLastRun() {
    Pending();
}

void VersusControl::showPartyBox() {
    Pending();
}

void VersusControl::RpcShowPartyBox() {
    Pending();
}

void VersusControl::ForceSelectRandomBlocks() {
    Pending();
}

Routine VersusControl::DelayRpcForceSelectRandomBlocks() {
    Pending();
    co_return;
}

void VersusControl::RpcForceSelectRandomBlocks() {
    Pending();
}

void VersusControl::RpcForceSpawnPiece(int /*networkNumber*/, int /*pickableIndex*/, bool /*isTwitchItem*/) {
    Pending();
}

void VersusControl::RpcForceSpawnVariantPiece(int /*networkNumber*/, int /*basePickableIndex*/, int /*variantIndex*/,
                                              bool /*isTwitchItem*/) {
    Pending();
}

void VersusControl::SignalForcedPieceSpawned(int /*networkNumber*/) const {
    Pending();
}

void VersusControl::OnForcedPieceSpawned(int /*networkNumber*/) {
    Pending();
}

Routine VersusControl::HostWaitToSetupPlacementCursors(std::set<int> /*dealtTo*/, bool /*anyDealtNothing*/) {
    Pending();
    co_return;
}

Routine VersusControl::WaitForForcedPiecesAndSetupCursors() {
    Pending();
    co_return;
}

void VersusControl::AddPartyBoxDebugLine(std::string /*line*/) {
    Pending();
}

}  // namespace brambleton
