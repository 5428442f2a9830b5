#pragma once

#include <span>
#include <vector>

#include "engine/system/math/math.h"
#include "game/core/types/physics_modifier.h"

namespace brambleton {

class Object;

/// What the pieces that touch a character do to it in this physics step: at most one effect from each source.
class PieceEffects {
public:
    /// Adds the effect to the sums, unless one that is there already rules it out. `position` is the character's.
    void Apply(const PhysicsModifier& effect, Vec2 position);

    /// Takes back what the stored effect added; `forget` also frees its source to give another.
    void Remove(const PhysicsModifier& effect, bool forget);
    void RemoveAll();

    /// In order of arrival. A turning effect is listed as the straight motion that it gives at the character.
    std::span<const PhysicsModifier> All() const { return physicsModifiers; }
    bool HasEffectFrom(const Object& source) const;

    // The sums.
    Vec2 baseMotion;  ///< Of whatever carries the character.
    Vec2 blackHole;
    Vec2 wind;
    float gravityModifier = 0;
    float groundFrictionModifier = 0;
    float wallFrictionModifier = 0;
    float jumpForceModifier = 0;
    float airInertiaModifier = 0;

    /// A wall jump writes these two as well, which is why effects are subtracted and the sums never zeroed.
    float airInertiaModifierL = 0;
    float airInertiaModifierR = 0;

private:
    bool MakeRoomFor(const PhysicsModifier& effect, Vec2 position);
    void AddToSums(const PhysicsModifier& effect, float sign);

    std::vector<PhysicsModifier> physicsModifiers;
};

}  // namespace brambleton
