#pragma once

#include <array>

#include "game/pieces/multipiece_block.h"

namespace brambleton {

class Animator;
class Body;
class Collider;

/// A flat oval belt of eight treads that carries whoever stands on it, leftwards unless the piece is mirrored.
class Treadmill : public MultipieceBlock {
public:
    static constexpr int TreadCount = 8;

    void Describe(Fields& fields) override;

    void Enable() override;
    void Disable() override;
    void EnablePlacement(bool showGuides) override;
    bool CanPlace() override { return CanPlaceWithParts(); }
    PhysicsModifiers GetPhysicsModifiers() override { return BeltMotion(); }
    PhysicsModifiers GetPhysicsModifier() override { return BeltMotion(); }
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ResetPartPositions();

    Ref<Animator> TreadmillAnimator;
    Ref<Collider> LargeCollider;  ///< The frame, which the treads pass through.
    std::string TreadmillSoundEvent;
    float innerRadius = 0.25f;     ///< Half the belt's thickness.
    float fullRevolutionTime = 5;  ///< Seconds, unloaded and at normal speed.

private:
    void OnCreate() override;

    void RecalculateColliderPositions();
    void UpdatePartPositions();
    void SetPartTransform(float t, float treadmillBaseRotation, Body* partRB);
    void IgnoreFrame(bool everyCollider);
    PhysicsModifiers BeltMotion();
    void SetRunning(bool on);

    float animationSpeed = 1;
    bool animationOn = false;
    float animationTimestamp = 0;  ///< The belt's phase: 1 is a whole turn.
    float massSpeedRatio = 1;
    std::array<Vec2, TreadCount> colliderPositions;
    std::array<float, TreadCount> colliderAngles{0, 0, 0, 90, 180, 180, 180, 270};
    std::vector<Ref<Body>> partsRB;
};

}  // namespace brambleton
