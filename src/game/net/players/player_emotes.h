#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class EmoteSystem;
class GamePlayer;
class LobbyPlayer;

/// A player's emotes on their own peer, as their lobby player makes and links them. The HUD implements it.
class PlayerEmotes : public Component, public InputReceiver {
public:
    /// As the layers above keep it.
    virtual Ref<EmoteSystem> AsEmoteSystem() = 0;

    virtual void ShowPortraitOf(Animals animal) = 0;

    Ref<brambleton::LobbyPlayer> LobbyPlayer;
    Ref<brambleton::GamePlayer> GamePlayer;
};

}  // namespace brambleton
