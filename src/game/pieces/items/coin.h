#pragma once

#include <functional>

#include "engine/system/containers.h"
#include "engine/system/pending.h"
#include "game/pieces/placeable.h"

namespace brambleton {

class Character;

/// Worth points to whoever carries it to the goal.
class Coin : public Placeable {
public:
    using TargetPositionModifier = std::function<Vec3(Vec3 currentPosition, Vec3 targetPosition)>;

    Ref<Character> Carrier() const {
        Pending();
        return nullptr;
    }
    void SetCarrier(Character&) { Pending(); }
    void Drop(Vec2 /*coinPosition*/, bool /*returnToRespawn*/) { Pending(); }
    void DoAwardAnimation() { Pending(); }

    /// Host only, and kept by `Character`: who may still bank or drop it, once. It outlasts the carrier, which the host
    /// forgets at the death or the goal, before that command arrives.
    Ref<Character> grantedTo;

    static inline std::vector<Ref<Coin>> AllCoins;

    /// Lets a level move the point that a carried coin flies toward. Keyed by who asked.
    static inline OrderedMap<Ref<Component>, TargetPositionModifier> ModifyTargetPosition;
};

}  // namespace brambleton
