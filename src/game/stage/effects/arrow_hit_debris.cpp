/*
 * Moves a stuck arrow from its start pose to its end pose along a curve, and destroys it after a
 * delay. Two routines started together do this, one for each job.
 */
#include "game/stage/effects/arrow_hit_debris.h"

namespace brambleton {

REGISTER_COMPONENT(ArrowHitDebris);

void ArrowHitDebris::Describe(Fields& fields) {
    fields.Optional("easeSettle", easeSettle);
    fields.Optional("DestroyAfterSeconds", DestroyAfterSeconds);
}

void ArrowHitDebris::startSettleHitDebirs(Vec3 startLocal, Vec3 endLocalDiff, Quat startRotation, Quat endRotationDiff,
                                          float timeOfSettle) {
    // Multiplying on the right applies the turn in the arrow's own starting frame.
    StartRoutine(
        Settle(startLocal, startLocal + endLocalDiff, startRotation, startRotation * endRotationDiff, timeOfSettle));
    // The delay counts from now, so settling is part of it: 10 seconds with 1 of settling leaves 9
    // at rest.
    StartRoutine(DestroyLater());
}

Routine ArrowHitDebris::Settle(Vec3 start, Vec3 end, Quat startRotation, Quat endRotation, float seconds) {
    // Both signs mean the same turn; only the nearer one blends the short way round.
    if (glm::dot(startRotation, endRotation) < 0) endRotation = -endRotation;

    for (float time = Time::Delta(); time < seconds; time += Time::Delta()) {
        // The clamp stops a curve that overshoots from carrying the arrow past its end pose.
        const float share = Clamp01(easeSettle.Evaluate(time / seconds));
        GetObject().SetLocalPosition(Lerp(start, end, share));
        // A straight blend of two rotations comes out shorter than unit length, so it is
        // normalised.
        GetObject().SetLocalRotation(glm::normalize(glm::lerp(startRotation, endRotation, share)));
        co_await NextFrame();
    }
}

Routine ArrowHitDebris::DestroyLater() {
    co_await Seconds(DestroyAfterSeconds);
    GetObject().Destroy();
}

}  // namespace brambleton
