#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A surfboard lying in the shallows until a wave picks it up; then its animation stands it on the crest, and from
/// the moment the animation says so it rides along with the wave, carrying whoever stands on it.
class Surfboard : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Act(float deltaTime) override;
    void Reset() override;
    void SpriteAssignmentRule(Sprite* sprite) override;

    /// A wave has reached it.
    void AttachToWave();

    /// For the surfing animation, when the board sets off.
    void StartMoving();

    bool Surfing() const { return surfing; }
    bool Moving() const { return moving; }

private:
    bool surfing = false;
    bool moving = false;
    float MoveSpeed = 10;  ///< Units per second along its own x axis.
};

}  // namespace brambleton
