#pragma once

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Animator;
class Body;
class Character;
class characterCounter;

/// The treehouse's game-mode button: a platform that sinks under an animal that lands on it and springs back. A press
/// by an animal of this peer's own asks for the next mode, through the treehouse's `PartyModeToggle`. Locked, it
/// stays up and refuses presses, and its sign says so.
class ButtonSlide : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Lock();
    void Unlock();
    bool IsLocked() const { return locked; }

    /// A press without an animal on it; works while locked too.
    void SimulatePress(bool hasAudio);

    bool WithAudio() const { return withAudio; }
    void SetWithAudio(bool on) { withAudio = on; }

    /// A press happened since the toggle last looked; the toggle clears it.
    bool TriggeredThisFrame = false;

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnStep() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    void NoteLanding(const Collision& collision);
    void PressIfLandedOn(float depth);

    void SetLocked(bool lock);
    void HoldAtRest();

    float slideDistance = 0.4f;
    float triggerDistance = 0.25f;
    float pushDownVelocityTrigger = -1;
    float resetTime = 0.5f;  ///< Seconds.
    Curve pushupForce = Curve::Smooth(0, 10, 1, 40);
    float ForceMultiplier = 1;
    float velocityFriction = 0.85f;
    Ref<characterCounter> counter;
    float mass = 1;
    float extraMassFactor = 0.5f;
    Ref<Animator> lockoutButtonSign;

    Ref<Body> body;
    Vec3 initialPosition{};
    float timer = 0;  ///< Seconds since the last press.
    bool locked = false;
    Ref<Character> lander;  ///< Came down on the plate hard enough, and presses it once it has sunk far enough.
    bool withAudio = false;
};

}  // namespace brambleton
