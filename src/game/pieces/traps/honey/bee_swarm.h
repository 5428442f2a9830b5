#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/character/life/death_cause.h"

namespace brambleton {

class Character;

/// The bees that a hive has let out: the middle of the swarm, with the sting that kills and a trigger that tells whom
/// it has caught, for the sounds. The sting names the hive's kill cause and the player who placed it.
class BeeSwarm : public Component {
public:
    void Release(Character& chased);
    void Disappear();

    Ref<Character> Target() const { return target; }

    DeathCause KillCause;  ///< The hive's.
    int placedByPlayerNumber = 0;

private:
    void OnTriggerEnter(Collider& other) override;

    Ref<Character> target;
    OrderedMap<Ref<Character>, bool> caught;
    bool disappearing = false;
};

}  // namespace brambleton
