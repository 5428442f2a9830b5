#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Rattles an object for a while, as an earthquake would. The animator beside it rests meanwhile.
class CameraShaker : public Component {
public:
    void Describe(Fields& fields) override;

    void StartShake(float duration);
    void PauseShake() { isPaused = true; }
    void UnPauseShake() { isPaused = false; }

    /// Leaves the object where it is, and the animator off.
    void ForceStop() { shakeTimer = 0; }

    /// Seconds of shaking left.
    float TimeLeft() const { return shakeTimer; }

    float shakeAmount = 0.1f;  ///< World units.

private:
    void OnStart() override;
    void OnUpdate() override;
    void EnableAnimator(bool on);

    Ref<Object> targetTransform;
    Vec3 initialPosition;
    float shakeTimer = 0;
    bool isPaused = false;
};

}  // namespace brambleton
