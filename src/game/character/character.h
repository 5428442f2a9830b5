#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Controller;
class Player;

/// A player's animal.
class Character : public Component, public InputReceiver {
public:
    using Animals = brambleton::Animals;

    void ReceiveEvent(InputEvent&) override { Pending(); }
    void SetLocalController(Controller*) { Pending(); }
    void RefreshScale() { Pending(); }
    bool Enabled() const {
        Pending();
        return true;
    }

    int PlayerNumber = 0;
    int networkNumber = 0;
    Ref<Player> LocalPlayer;
    Animals CharacterSprite = Animals::NONE;
    bool dead = false;
    float left = 0;
    float right = 0;
    float up = 0;
    float down = 0;
};

}  // namespace brambleton
