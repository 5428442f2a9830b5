#pragma once

#include "engine/anim/curve.h"
#include "engine/assets/template.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;

/// Slows the game for everyone when a living character grabs it. The grab travels as its surrogate's bool, which
/// the grabbing peer sets and every other peer follows.
class Stopwatch : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void triggerSlowdown();
    bool Triggered() const { return triggered; }

    /// In free play and challenges a grabbed stopwatch comes back with the next reset; elsewhere it is used up.
    static bool AlwaysRespawn();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void ShowArt(bool shown);
    void DetachFromParent();

    /// A grab on another peer shows as the surrogate's bool turning true. Only that turn counts: after a reset a
    /// client still reads the old true until the host's false arrives.
    void FollowOtherPeers();

    Template<> pickupEffect;
    Vec3 startPosition{0};
    Ref<Animator> animator;
    Curve TimeSlowCurve = Curve::Smooth(0, 0, 1, 1);
    float SlowRampTime = 0.3f;  ///< Seconds.
    float SlowDuration = 4;     ///< Seconds, unscaled.
    float SlowSpeed = 0.5f;
    bool triggered = false;
    bool surrogateSeenGrabbed = false;  ///< The surrogate's bool as last read.
};

}  // namespace brambleton
