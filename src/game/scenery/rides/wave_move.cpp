/*
 * Act rolls the wave forward and measures its velocity from the positions it finds, and Motion
 * turns that velocity into the physics modifier handed to riders. Jumps must not count as speed,
 * so `fresh` and `leftAt` mark the steps whose measurement is to be dropped.
 */
#include "game/scenery/rides/wave_move.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/objects/object.h"
#include "engine/system/log.h"
#include "game/scenery/rides/surfboard.h"

namespace brambleton {

REGISTER_COMPONENT(WaveMove);

namespace {

/// Below this speed the motion has no direction worth telling.
constexpr float SmallestSpeed = 0.00001F;

}  // namespace

void WaveMove::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("MoveSpeed", MoveSpeed);
    fields.Optional("StartTime", StartTime);
    fields.Optional("EndXPos", EndXPos);
    fields.Optional("Surfboard", surfboard);
}

void WaveMove::OnStart() {
    ActiveBlock::OnStart();
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(0), &GetObject())};
    initialPosition = GetObject().Position();
}

void WaveMove::Activate() {
    ActiveBlock::Activate();
    fresh = true;
}

void WaveMove::Act(float deltaTime) {
    if (Paused()) return;
    // Neither Activate nor Reset sets the timer back, so the wait is served once and later runs
    // start at once.
    startTimer += deltaTime;
    if (startTimer < StartTime) return;
    // Measured before the move, so the velocity is that of the previous step: 0.2 units in 0.02
    // seconds gives 10.
    Measure(deltaTime);
    Object& wave = GetObject();
    wave.SetPosition(wave.Position() + wave.Right() * (MoveSpeed * deltaTime));
    if (wave.Position().x > EndXPos) {
        wave.Teleport(initialPosition);
        // Needed because leftAt is taken after this jump, so Measure could not tell it from the
        // positions alone.
        fresh = true;
    }
    leftAt = wave.Position();
}

void WaveMove::Measure(float deltaTime) {
    const Vec3 position = GetObject().Position();
    // Brought round by a spawner, or put elsewhere by a builder, since it last moved itself: that is a jump too.
    fresh |= position != leftAt;
    // A dropped measurement gives zero velocity but still notes the position, so the next step
    // measures correctly. The time check avoids a division by zero.
    velocity = fresh || deltaTime <= 0 ? Vec3(0) : (position - lastPosition) / deltaTime;
    lastPosition = position;
    fresh = false;
}

void WaveMove::Reset() {
    ActiveBlock::Reset();
    Log::Info("Resetting wave");
    // The next Measure finds the wave away from leftAt and counts this as a jump.
    GetObject().Teleport(initialPosition);
}

void WaveMove::AttachSurfboard(Collider& other) {
    if (surfboard && other.FindInParents<Surfboard>()) surfboard->AttachToWave();
}

PhysicsModifiers WaveMove::Motion() {
    // The list is filled in OnStart; before that there is no modifier to update.
    if (pms.empty()) return {};
    PhysicsModifier& motion = pms.front();
    const float squared = velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z;
    const float length = squared > 0 ? std::sqrt(squared) : 0;
    // A velocity of (3, 4, 0) gives direction (0.6, 0.8) and magnitude 5. Near zero the direction
    // is zero, which avoids dividing by a vanishing length.
    motion.Direction = length > SmallestSpeed ? Vec2(velocity.x, velocity.y) / length : Vec2(0);
    motion.Magnitude = length;
    return StoredModifiers();
}

}  // namespace brambleton
