#pragma once

#include <set>
#include <vector>

#include "engine/scene/objects/layers.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Collider;
struct MsgPunchingBlockTriggered;
class PunchingBlockTrigger;

/// A boxing glove on a spring that punches out when someone steps on one of its plates, or a shot hits one. The peer
/// that feels the step tells the others, so the glove comes out on every screen.
class PunchingBlock : public ActiveBlock {
public:
    static constexpr float projectileGraceTime = 0.5f;  ///< Seconds a shot waits for the punch under way to end.

    void Describe(Fields& fields) override;

    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Locally triggered punches are announced to the other peers.
    void Punch(bool locallyTriggered);
    int GetHitTriggerMask() const;
    void AnimateMaskedTriggers(int mask);
    void OnProjectileTouchedTrigger(PunchingBlockTrigger& trigger);
    void ProcessTriggerMessage(const MsgPunchingBlockTriggered& message);

    /// Called by the glove's animation.
    void OnPunchAnimFinished() { punching = false; }
    void EnableHazard();
    void DisableHazard();

    bool Punching() const { return punching; }

    Ref<Animator> gloveAnimator;
    std::vector<Ref<PunchingBlockTrigger>> triggers;  ///< Bit i of a mask is trigger i.
    Ref<Collider> pusherCollider;
    Ref<Collider> projectileCollider;

private:
    friend class PunchingBlockTrigger;

    bool triggerTouched = false;
    bool punching = false;
    float projectileGraceTimer = 0;
};

/// A pressure plate of the punching block.
class PunchingBlockTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    void SetPushed(bool pushed);
    void Reset();
    bool TriggeredByLocalPlayer() const { return lastNumCharacters > 0; }
    bool RecentlyTriggeredByClient() const { return triggeredByClient > 0; }
    /// Shows it pressed for a moment, for a step that another peer felt or a shot.
    void OnClientTouchedTrigger() { triggeredByClient = 0.1f; }

    Ref<PunchingBlock> punchingBlock;
    Ref<Animator> triggerAnimator;

private:
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int lastNumCharacters = 0;
    float triggeredByClient = 0;  ///< Seconds.
    bool animatorOn = false;
    std::set<Collider*> characterColliders;
};

/// The glove's fist, while it is out: it kills and throws along the punch.
class PunchingBlockHazard : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<PunchingBlock> punchingBlock;
    float strength = 10;
    float teleportDist = 5.5f;  ///< How far from the block a thrown character lands, short of a wall.
    float raycastStartDist = 0.6f;
    float characterThickness = 0.375f;
    LayerMask wallRaycastMask = LayerMask::All;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Lets a shot that hits a plate set the glove off.
class PunchingBlockProjectileTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<PunchingBlock> punchingBlock;
    Ref<PunchingBlockTrigger> punchingBlockTrigger;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// The glove's front, while it is out: it stops shots.
class PunchingBlockProjectileStopper : public Component {
private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brambleton
