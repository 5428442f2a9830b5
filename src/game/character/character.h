#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Controller;
class GamePlayer;
class LobbyPlayer;
class NameTag;
class Player;

/// A player's animal.
class Character : public NetComponent, public InputReceiver {
public:
    using Animals = brambleton::Animals;

    void ReceiveEvent(InputEvent&) override { Pending(); }
    void RefreshScale() { Pending(); }
    void SetLocalController(Controller*) { Pending(); }
    void SetAssociatedLobbyPlayer(LobbyPlayer*) { Pending(); }
    void SetAssociatedGamePlayer(GamePlayer*) { Pending(); }
    void SetPlayerColor(Color) { Pending(); }
    void SetOutfitsFromArray(const std::vector<int>&) { Pending(); }
    void OnLockStatusChanged() { Pending(); }
    void Enable(bool /*playSound*/) { Pending(); }
    void Disable(bool /*moveAway*/) { Pending(); }
    void Unfreeze() { Pending(); }
    void SitDown() { Pending(); }
    void ForceJump() { Pending(); }
    void KillCharacter(const std::string& /*cause*/, bool /*freeze*/, int /*killer*/, bool /*force*/) { Pending(); }
    void CmdSetLocalPlayerID(int) { Pending(); }
    void CmdSetPicked(bool) { Pending(); }
    Ref<GamePlayer> AssociatedGamePlayer() const {
        Pending();
        return nullptr;
    }
    bool Enabled() const {
        Pending();
        return true;
    }

    int PlayerNumber = 0;
    int networkNumber = 0;
    Ref<Player> LocalPlayer;
    Animals CharacterSprite = Animals::NONE;
    Ref<NameTag> nameTag;
    bool picked = false;
    bool InMenu = false;
    bool Sitting = false;
    bool dead = false;
    float left = 0;
    float right = 0;
    float up = 0;
    float down = 0;
};

}  // namespace brambleton
