#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/character/life/death_cause.h"
#include "game/core/tags/tag_comparer.h"

namespace brambleton {

class Character;
class CollisionTag;

/// Watches one part of a character's body: it reports the hazards touched in each step, and hands the character the
/// effects of whatever it touches. Its object needs a `CollisionTag`.
class CheckCollidingPlayer : public Component {
public:
    /// It forgets the last step only when the character's step hook has read it.
    static constexpr int HookPriority = 1000;

    void Describe(Fields& fields) override;

    void Enable();
    void Disable();
    bool Enabled() const { return collidersOn; }
    void EnableClaw();
    void DisableClaw();

    /// Applies the modifiers of the piece or moving scenery that `object` belongs to. Without `tag`, its own is used.
    void PassPhysicsModifier(Object& object, const CollisionTag* tag = nullptr);

    Ref<Character> AssociatedCharacter;

    bool Colliding = false;  ///< It touched a hazard other than a pit.
    bool Hazard = false;
    bool CollidingLastFrame = false;
    bool HazardLastFrame = false;
    bool DeathPit = false;         ///< The step's last contact was a pit.
    DeathCause HazardCause;        ///< Of the step's last hazard.
    int HazardPlacedByPlayer = 0;  ///< 0 for the level itself.
    Vec3 HazardPoint;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override { Touch(other); }
    void OnTriggerStay(Collider& other) override { Touch(other); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    void Touch(Collider& other);
    void ReportHazard(const Object& hazard);
    void ReportPit(const Object& pit);
    void Blame(DeathCause cause, int playerNumber);
    void PassImplus(Object& object, const CollisionTag* tag);

    Tag checkTagMask = Tag::Hazard;
    Tag ignoreTagMask = Tag::None;
    TagComparer tagComparer;
    std::vector<Ref<Collider>> mainColliders;
    Ref<Collider> claw;
    bool collidersOn = false;
};

}  // namespace brambleton
