#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/character/life/usable.h"
#include "game/input/input_key.h"

namespace brambleton {

class Character;
class Controller;
class LobbyPlayer;
class Sprite;

/// Something in the treehouse that an animal walks up to and uses with Accept. An animal that stands still in its area
/// is registered with it; using it holds the animal still, in a menu, until the prop is released. Each peer runs its
/// props for its own animals. A prop may be shown in every treehouse, or only in local or only in online ones.
class UsableProp : public Component, public IUsable {
public:
    enum class LobbyType { ALL, LOCAL, ONLINE };

    void Describe(Fields& fields) override;

    /// True when the prop is now in use by that player's animal.
    bool Use(LobbyPlayer* lobbyPlayer, InputKey key) override;
    /// With `unFreeze` the animal leaves the menu and can move again.
    void Release(bool unFreeze) override;
    void Unhover(Character& character) override;

    bool InUse() const { return inUse; }
    bool Hidden() const { return hidden; }

    std::vector<Ref<Character>> hoverCharacters;
    Ref<Character> characterUsing;  ///< Who uses it now.

    /// The key that used it: the picker lets its release pass, so the press that opened it does not close it.
    InputKey usedInputKey = InputKey::NoKey;

protected:
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The hover tint, and whether this peer's kind of game shows the prop.
    void Tint();
    void UpdateVisibility();
    /// The animal of that player, unless it is in a menu already.
    static Character* FreeCharacterOf(const LobbyPlayer* lobbyPlayer);
    /// The controller of that player on this peer, if it has one.
    static Controller* ControllerOf(const LobbyPlayer& lobbyPlayer);

    Ref<Sprite> spriteRenderer;
    LobbyType ShowInLobby = LobbyType::ALL;
    bool inUse = false;
    bool hidden = false;

private:
    void Leave(Character& character);
    void SetHidden(bool hide);
};

}  // namespace brambleton
