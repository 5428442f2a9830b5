#pragma once

#include "engine/scene/component.h"
#include "game/character/animals.h"

namespace brambleton {

/// Where one animal waits in the treehouse. Its character is a child of it.
class LobbyStartPoint : public Component {
public:
    void Describe(Fields& fields) override;

    Animals AssociatedCharacter{};
};

}  // namespace brambleton
