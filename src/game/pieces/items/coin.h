#pragma once

#include <functional>

#include "engine/system/containers.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// Worth points to whoever carries it to the goal.
class Coin : public Placeable {
public:
    using TargetPositionModifier = std::function<Vec3(Vec3 currentPosition, Vec3 targetPosition)>;

    static inline std::vector<Ref<Coin>> AllCoins;

    /// Lets a level move the point that a carried coin flies toward. Keyed by who asked.
    static inline OrderedMap<Ref<Component>, TargetPositionModifier> ModifyTargetPosition;
};

}  // namespace brambleton
