#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Player;
class PlayerCharacter;

/// What a player's two networked objects, the lobby player and the game player, have in common.
class SessionPlayer {
public:
    /// Percent of its points that a player keeps.
    static constexpr int LeastHandicap = 10;
    static constexpr int NoHandicap = 100;

    /// Whether this peer's copy has finished starting up.
    bool Initialized() const { return initialized; }

    bool IsWearingSkin() const;

    /// The most entries of `characterOutfitsList`: one for each type of outfit.
    static constexpr int OutfitSlots = 6;

    // Synchronised.
    NetId characterNetID = 0;
    NetId cursorNetID = 0;
    int networkNumber = 0;  ///< In the session, 1 to 4.
    int localNumber = 0;    ///< On its own device, 1 to 4.
    Animals PickedAnimal = Animals::NONE;
    Color PlayerColor = Color::Clear;
    std::vector<int> characterOutfitsList;  ///< By outfit type; -1 for none.
    std::string playerName;
    bool InitializedByLocalPlayer = false;

    Ref<Player> LocalPlayer;  ///< Only on its own peer.
    std::string ValidatedDisplayName;
    bool WasKicked = false;

protected:
    ~SessionPlayer() = default;

    /// The hook of `playerName`.
    void OnNameChanged(PlayerCharacter* character);

    /// The wait ends with `self`.
    void RunAfterInitialized(Component& self, std::function<void()> onConditionMet);

    /// A client's copy of another peer's player holds back until that peer has filled it in.
    Routine WaitForOwner(Ref<NetComponent> self);

    bool initialized = false;
};

}  // namespace brambleton
