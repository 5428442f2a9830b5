#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;
class CheckColliding;
class Collider;
class ColliderModeControl;

/// A door that bars the way while shut. A timed door swings open and shut by itself; a one-way door opens when a shot
/// or a runner reaches it from its open side and shuts once its doorway has stayed empty. Its clips switch its
/// collider, so every peer runs it alone and the phase changes keep timed doors in step.
class AutoDoor : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Activate() override;
    void Tint() override;
    void Disable() override;
    void Enable() override;
    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ToggleDoor();
    void OnProjectileTouchedTrigger();

    // For the clips.
    void enableDoorCollider();
    void disableDoorCollider();
    void PushOutCharacters();

    bool Open() const { return open; }

    Ref<Collider> DoorCollider;
    Ref<ColliderModeControl> doorColliderCMC;
    Ref<Animator> DoorAnimator;
    float Interval = 2;
    Ref<Object> pushOutPointLeft;
    bool timed = true;
    Ref<CheckColliding> movementDetector;
    int beamArtSpriteIndex = 0;
    Ref<Collider> doorHazard;
    float DoorHazardDelay = 0;

private:
    void PlayOpenSound() const;
    void PlayCloseSound() const;
    void OnDetectedCharactersUpdated() { UpdateCharacterDetection(0); }
    void UpdateCharacterDetection(float deltaTime);
    bool HasAnyCharacters() const;
    bool InDoorway(const Character& character) const;
    void SetDoorColliderEnabled(bool val);
    Routine delayDoorHazard();
    void PushOutCharacter(Character& chr) const;
    float IntervalAtSpeed() const;

    float timer = 0;
    bool open = false;
    bool real = true;
    bool colliderEnabled = true;
    bool doorHazardEnabled = false;
    bool listening = false;
    RoutineHandle hazardDelay;
};

/// Lets a door's clips switch its collider and push out who is caught in it.
class DoorAnimatorEvents : public Component {
public:
    void Describe(Fields& fields) override;

    void enableDoorCollider() { door->enableDoorCollider(); }
    void disableDoorCollider() { door->disableDoorCollider(); }
    void PushOutCharacters() { door->PushOutCharacters(); }

    Ref<AutoDoor> door;
};

/// A trigger in front of a one-way door: what it meets there opens the door.
class DoorProjectileTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    /// Not a shot that explodes into a push.
    static bool CanTouchTrigger(const Collider& other);

    Ref<AutoDoor> door;

private:
    void OnTriggerEnter(Collider& other) override { Touch(other); }
    void OnTriggerStay(Collider& other) override { Touch(other); }
    void Touch(const Collider& other) const;
};

}  // namespace brambleton
