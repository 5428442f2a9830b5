#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Camera;
class GamePlayer;
class LobbyPlayer;

/// A player's emote wheel.
class EmoteSystem : public Component, public InputReceiver {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
    void ShowPortraitOf(Animals) { Pending(); }

    enum class EmoteContext { CONTEXT_GAME, CONTEXT_MENU, CONTEXT_LOBBY };
    void SetEmoteContext(EmoteContext) { Pending(); }

    Ref<brambleton::LobbyPlayer> LobbyPlayer;
    Ref<brambleton::GamePlayer> GamePlayer;
    Ref<Camera> SceneCamera;
    Ref<Camera> UICamera;
};

}  // namespace brambleton
