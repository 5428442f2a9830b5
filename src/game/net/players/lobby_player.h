#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/input/input_receiver.h"
#include "game/net/players/social_platform.h"

namespace brambleton {

class Character;
class Cursor;
class EmoteSystem;
class Player;

/// A player of the session, in the treehouse.
class LobbyPlayer : public NetComponent, public InputReceiver {
public:
    using SocialPlatform = brambleton::SocialPlatform;

    void ReceiveEvent(InputEvent&) override { Pending(); }
    Ref<Character> CharacterInstance() const {
        Pending();
        return nullptr;
    }
    Ref<Cursor> CursorInstance() const {
        Pending();
        return nullptr;
    }

    Ref<Player> LocalPlayer;
    int networkNumber = 0;
    Ref<brambleton::EmoteSystem> EmoteSystem;
};

}  // namespace brambleton
