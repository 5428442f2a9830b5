#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Controller;
class IPickable;

/// The base of every player's cursor.
class Cursor : public Component, public InputReceiver {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
    void SetLocalController(Controller*) { Pending(); }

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
