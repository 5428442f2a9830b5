#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/input/input_receiver.h"

namespace brambleton {

/// A player's emote wheel.
class EmoteSystem : public Component, public InputReceiver {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
};

}  // namespace brambleton
