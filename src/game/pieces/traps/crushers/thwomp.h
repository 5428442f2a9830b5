#pragma once

#include "engine/scene/objects/layers.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Anvil;
class AnvilDropper;
class Collider;

enum class ThwompState { REST = 0, TRIGGERED = 1, FALL = 2, GROUNDED = 3, RETURN = 4 };

/// A hatch with an anvil in it. Whoever walks under it sets it off: the hatch opens, the anvil drops until it lands
/// or has fallen its full height, rests, and climbs back in. What the anvil kills is up to the tags of its colliders.
class Thwomp : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ChangeState(ThwompState newState);
    ThwompState State() const { return state; }

    /// Starts the drop here and tells the other peers.
    void SignalThwompTriggered();
    void TriggerThwompLocal();
    void OnDropperOpeningComplete();

    Ref<Anvil> anvil;
    Ref<AnvilDropper> anvilDropper;
    float restDuration = 1;  ///< Seconds the anvil rests after landing.

protected:
    void OnStart() override;
    void ChangeListener(bool adding) override;
    void ToPlayMode() override;
    void ToPlaceMode(bool enableSelection) override;

private:
    void UpdateActiveColliders();
    void Falling(float deltaTime);
    void Returning(float deltaTime);
    void GroundDetected(Collider& floor);
    void MaxDistanceReached();

    float restTimer = 0;
    bool inEditMode = true;  ///< Colliders stay as they are, and no one is seen.
    ThwompState state = ThwompState::REST;
};

/// The weight that falls. Its parent's frame is the one it falls in.
class Anvil : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateColliders(ThwompState state);
    Ref<Collider> DetectFloor();
    float ModifiedFallSpeed(float deltaTime) const;
    float ModifiedReturnSpeed(float deltaTime) const;
    void StartFall();
    void FallStep(float deltaTime);
    bool HasExceededMaxFallDistance() const { return elapsedFallingDistance >= fallMaxDistance; }
    void Ground(Collider& floor);
    void WaitInMidAir();
    void PlayAnticipationAnimation();
    void ReturnStep(float deltaTime);
    bool HasReachedStartPosition() const;
    void Reset();
    void Pause();
    void Unpause();

    Ref<Collider> solidCollider;
    Ref<Collider> floorDetectorCollider;
    Ref<Collider> crumbleBlockTrigger;
    Ref<Animator> animator;
    float fallSpeed = 1;         ///< Units a second.
    float fallMaxDistance = 10;  ///< Units.
    float returnSpeed = 10;      ///< Units a second.
    LayerMask floorMask = LayerMask::All;

private:
    void OnCreate() override;
    void MoveDown(float distance);
    void AlignWithPlatform(Collider& ground);
    void SetLocalPositionTo(Vec3 target);
    void PlayHitAnimation();

    Vec3 startLocalPosition{0};
    float elapsedFallingDistance = 0;
};

/// The hatch, and the view below it in which a character sets the anvil off.
class AnvilDropper : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateColliders(ThwompState state);
    void PlayOpeningAnimation();
    void PlayClosingAnimation();
    void Reset();
    void Pause();
    void Unpause();
    /// Called by the end of the opening animation.
    void OnOpeningComplete();

    Ref<Thwomp> thwomp;
    Ref<Collider> fieldOfViewCollider;
    Ref<Animator> animator;

private:
    void OnTriggerStay(Collider& other) override;
};

}  // namespace brambleton
