#pragma once

#include <vector>

#include "engine/scene/objects/layers.h"
#include "game/core/tags/tag.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;
class Collider;

/// A potted plant that takes fright at a character it can see, cowers for a moment, and then punches everyone still
/// within its reach on the side it turned to.
class PunchingPlant : public ActiveBlock {
public:
    static constexpr Tag solidPlayerMask = Tag::Player | Tag::Solid;

    void Describe(Fields& fields) override;

    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Called by the plant's animation: the blow, and the end of it.
    void punch();
    void reset();

    /// A character's collider that stays in the reach is looked at every step.
    void Sight(Collider& collider);
    void LoseSight(Collider& collider);

    static bool IsSolidPlayer(const Collider& collider);

    bool Afraid() const { return afraid; }
    bool Mirrored() const { return mirrored; }
    const std::vector<Ref<Character>>& PunchTargets() const { return punchTargets; }

    float FearTime = 0.6f;  ///< Seconds.
    float PunchStrength = 14;
    Ref<Animator> animator;
    Ref<Object> rayCastOrigin;
    LayerMask layerMask = LayerMask::All;

protected:
    void OnStart() override;

private:
    Routine beAfraid();
    bool OnItsSide(Vec2 aim) const;
    bool Hidden(Vec2 aim) const;

    bool afraid = false;
    bool mirrored = false;  ///< Turned to its right.
    std::vector<Ref<Character>> punchTargets;
};

/// The plant's reach: a trigger that tells the plant who stays in it.
class PunchingPlantReach : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<PunchingPlant> plant;

private:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace brambleton
