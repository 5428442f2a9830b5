#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"

namespace brambleton {

/// Where one animal waits in the treehouse. Its character is a child of it, and stays switched off while the main
/// user has not unlocked that animal, unless somebody has picked it already.
class LobbyStartPoint : public Component {
public:
    void Describe(Fields& fields) override;

    Animals AssociatedCharacter{};

private:
    void OnStart() override;
};

}  // namespace brambleton
