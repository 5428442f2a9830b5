#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;

/// Knocks characters away in the direction in which its object moves.
class ColliderHittingCharacter : public Component {
public:
    void DeathImpulse(Character&) { Pending(); }
};

}  // namespace brambleton
