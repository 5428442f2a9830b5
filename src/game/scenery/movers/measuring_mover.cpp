/*
 * Feeds the measured object's position to velocity step by step, then fills one stored modifier
 * from it whenever a character asks for the motion. Activation restarts the measuring and a reset
 * stops it.
 */
#include "game/scenery/movers/measuring_mover.h"

#include "engine/anim/animator.h"

namespace brambleton {

void MeasuringMover::OnStart() {
    ActiveBlock::OnStart();
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(0), &GetObject())};
    initialPosition = GetObject().Position();
}

Object& MeasuringMover::Measured() const {
    // An animator's object may move while the piece itself stays where it is.
    return animator ? animator->GetObject() : GetObject();
}

void MeasuringMover::Act(float deltaTime) {
    if (paused || scoreboard) return;
    velocity.Measure(Measured().Position2D(), deltaTime);
}

void MeasuringMover::Activate() {
    ActiveBlock::Activate();
    velocity.Restart();
}

void MeasuringMover::Reset() {
    ActiveBlock::Reset();
    velocity.Stop();
}

void MeasuringMover::Pause() {
    ActiveBlock::Pause();
    if (animator) animator->SetSpeed(0);
}

void MeasuringMover::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
}

PhysicsModifiers MeasuringMover::Motion() {
    // Before OnStart there is no modifier to fill, so the piece reports no motion.
    if (pms.empty()) return {};
    velocity.Describe(pms.front());
    return StoredModifiers();
}

}  // namespace brambleton
