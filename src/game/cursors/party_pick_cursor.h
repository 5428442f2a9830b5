#pragma once

#include "game/cursors/pick_cursor.h"

namespace brambleton {

/// The cursor with which a player takes one item from the party box. It tells the host of its pick.
class PartyPickCursor : public PickCursor {
public:
    void handleEvent(const GameEvent& event) override;
    void CmdSetSpawned(bool isSpawned);

    bool SpawnedOnClient = false;  ///< Synchronised: its owner's copy has started.

private:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;

    void OnAccept() override;
    void OnBack() override {}
    void OnInventory() override {}
    void OnRotateLeft() override {}
    void OnRotateRight() override {}

    Routine tryPickPiece() override;
    void OnSoftPause(bool softPaused) override { ApplyPause(softPaused); }
    void OnPlacementTimerDone() override;

    /// 0 for nothing.
    void SendPick(NetId item) const;
};

}  // namespace brambleton
