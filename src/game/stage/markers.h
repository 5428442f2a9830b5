#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// The picture on its object is for previews, and hidden in the game.
class Invisible : public Component {
private:
    void OnStart() override;
};

// These only mark an object.
class AttractMode : public Component {};
class ItemHelp : public Component {};
class ItemPickup : public Component {};

}  // namespace brambleton
