#pragma once

#include "game/cursors/cursor.h"

namespace brambleton {

class InventoryBook;
class Tablet;

/// The cursor that hovers and accepts an `IPickable`: pieces in the book and the party box, and the buttons of menus.
class PickCursor : public Cursor {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    void Enable() override;
    void Disable(bool sound, bool showNotebookSprite) override;

    /// The item behind `pickedPiece`.
    Ref<IPickable> Pick() const;
    void CmdPickPiece(Object* piece);

    /// With `isServer` the layer is only noted, for every peer to apply when the cursor starts.
    void SetLayer(int layer, bool isServer);

    void ClearHoverPick();
    void checkHoveredPickAdd(const Collider& collider);

    Ref<Collider> SelectionCollider;
    Ref<InventoryBook> InventoryBookMenu;
    Ref<Object> cursorPoint;  ///< The tip.
    bool Picking = false;     ///< It is out to pick a piece.
    bool PauseMode = false;   ///< It serves the pause menu.
    bool ignoreDirectPauseEvents = false;

    Animals PlayerAnimal = Animals::NONE;  ///< Synchronised.

protected:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;
    void OnStep() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& other) override { checkHoveredPickAdd(other); }
    void OnTriggerStay(Collider& other) override { checkHoveredPickAdd(other); }
    void ChangeListener(bool adding) override;

    void OnAccept() override;
    void OnStartButton() override;
    void OnBack() override;
    void OnInventory() override;
    void OnRotateLeft() override { TurnPage(true); }
    void OnRotateRight() override { TurnPage(false); }

    /// A piece has been accepted.
    virtual void dealWithPickable();
    virtual Routine tryPickPiece();
    virtual void OnSoftPause(bool softPaused);
    virtual void OnPlacementTimerDone();

    /// Lets the pick cursors of this peer pick one at a time, a physics step apart.
    Routine TakePickLock();
    void PlayPickSounds(const IPickable& item);
    void SetPickedPiece(Object* piece);

    /// Freezes it, and hides it in a puff.
    void Vanish();

    bool IsOnTabletPage() const;

    /// The tablet, while the book has it on its screen.
    Tablet* ShownTablet() const;

    Ref<Object> pickedPiece;

private:
    void ScrollTablet(const InputEvent& event);
    bool CanHover(IPickable& item) const;
    void RefreshHover();
    void TurnPage(bool toLeft);
    void AskToResume();
    void StayLiveForPauseMenu();
    void LeavePauseMode();
    void Puff();

    /// A cursor that is destroyed while it holds the lock lets go of it.
    static inline Ref<PickCursor> placementLock;

    NetId pickedPieceId = 0;
    int onLayer = 0;
};

}  // namespace brambleton
