#pragma once

#include "engine/system/pending.h"
#include "game/net/players/player_emotes.h"

namespace brambleton {

class Camera;

/// A player's emote wheel.
class EmoteSystem : public PlayerEmotes {
public:
    void ReceiveEvent(InputEvent&) override { Pending(); }
    Ref<EmoteSystem> AsEmoteSystem() override { return this; }
    void ShowPortraitOf(Animals) override { Pending(); }

    enum class EmoteContext { CONTEXT_GAME, CONTEXT_MENU, CONTEXT_LOBBY };
    void SetEmoteContext(EmoteContext) { Pending(); }

    Ref<Camera> SceneCamera;
    Ref<Camera> UICamera;
};

}  // namespace brambleton
