#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class BoxCollider;
class Controller;
class GamePlayer;
class IPickable;
class LobbyPlayer;

/// The base of every player's cursor.
class Cursor : public NetComponent, public InputReceiver {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
    void SetLocalController(Controller*) { Pending(); }
    void Enable() { Pending(); }
    void CmdSetLocalPlayerID(int) { Pending(); }
    void CmdDisable(bool /*sound*/, bool /*showNotebookSprite*/) { Pending(); }

    Ref<LobbyPlayer> AssociatedLobbyPlayer;
    Ref<GamePlayer> AssociatedGamePlayer;
    Ref<BoxCollider> BoundingBox;
    float extraZoomCurrent = 1;
    int networkNumber = 0;
    int localNumber = 0;

protected:
    void OnStart() override { Pending(); }
    void OnStep() override { Pending(); }
    void OnUpdate() override { Pending(); }
    virtual void OnAccept() { Pending(); }

    Ref<IPickable> hoveredPick;
    Ref<IPickable> lastHoveredPick;
};

}  // namespace brambleton
