#pragma once

#include "engine/assets/template.h"
#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for whose it is, its tuning and its name tag. Only the character's own sources
/// include this, so that changing a field here recompiles those that use it and nothing else.
struct Character::CommonState {
    CharacterTuning tuning;
    Template<Character> CharacterControlClonerInput;
    Ref<LobbyPlayer> associatedLobbyPlayer;
    Ref<GamePlayer> associatedGamePlayer;
    Ref<TransformSync> smoothSync;
    Color playerColor;
    float hideNameTimer = 0;
    float nameBoxTimer = 0;
    Vec3 nameTagPlace, AFKWarningPlace;  ///< As authored, under no lift.
    float signsLift = 0;                 ///< Units in the world.
};

}  // namespace brambleton
