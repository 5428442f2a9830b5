#pragma once

#include "engine/scene/component.h"
#include "game/character/animals.h"

namespace brambleton {

/// Where one animal waits in the treehouse. Its character is a child of it.
class LobbyStartPoint : public Component {
public:
    Animals AssociatedCharacter{};
};

}  // namespace brambleton
