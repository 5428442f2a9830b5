/*
 * Simulates particles and draws them as images. `Play` only arms the emitter; the late update
 * releases the burst, runs any prewarming and then advances by the frame's time, and `Draw` reads
 * the result. Each advance moves the living, emits newcomers and removes the expired, in that
 * order. Positions are kept in the world or in the object's space according to `worldSpace`, which
 * spawning and drawing both consult.
 */
#include "engine/render/effects/particles.h"

#include "engine/render/batch.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

// Prewarming runs in steps of this many seconds, so the longest one takes about 600 of them.
constexpr float PrewarmStep = 0.1f;
constexpr float LongestPrewarm = 60;

const Image& Dot() {
    static const Image dot =
        Image::FromSvg("dot", R"(<svg viewBox="0 0 64 64"><circle cx="32" cy="32" r="31" fill="#fff"/></svg>)");
    return dot;
}

}  // namespace

REGISTER_COMPONENT(Particles);

Particles::Range Particles::Range::Parse(std::string_view text) {
    float ends[2];
    // A single number sets both ends, so "2" always picks 2.
    return ParseFloats(text, ends, 1) == 1 ? Range(ends[0]) : Range(ends[0], ends[1]);
}

void Particles::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("prewarm", prewarm);
    fields.Optional("emission", emission);
    fields.Optional("rate", rate);
    fields.Optional("burst", burst);
    fields.Optional("duration", duration);
    fields.Optional("destroyWhenDone", destroyWhenDone);
    fields.Optional("limit", limit);
    fields.Optional("timeScale", timeScale);
    fields.Optional("area", area);
    fields.Optional("radius", radius);
    fields.Optional("direction", direction);
    fields.Optional("spread", spread);
    fields.Optional("worldSpace", worldSpace);
    fields.Optional("images", images);
    fields.Optional("color", color);
    fields.Optional("lifetime", lifetime);
    fields.Optional("speed", speed);
    fields.Optional("size", size);
    fields.Optional("angle", angle);
    fields.Optional("spin", spin);
    fields.Optional("gravity", gravity);
    fields.Optional("drag", drag);
    fields.Optional("faceMotion", faceMotion);
    fields.Optional("colorOverLife", colorOverLife);
    fields.Optional("sizeOverLife", sizeOverLife);
    fields.Operation<&Particles::Play>("Play");
    fields.Operation<&Particles::Stop>("Stop");
    fields.Operation<&Particles::Clear>("Clear");
    fields.Operation<&Particles::Emit>("Emit");
}

void Particles::OnEnable() {
    Drawable::OnEnable();
    if (playOnEnable) Play();
}

void Particles::OnDisable() {
    Drawable::OnDisable();
    // Together these make disabling final: nothing lives on, and `Play` on the next enabling
    // starts afresh, since it would return early if `emitting` were still set.
    Stop();
    Clear();
}

void Particles::Play() {
    if (emitting) return;
    emitting = true;
    // The burst waits for the late update, by when whoever made the effect has placed, scaled and coloured it.
    startPending = true;
    elapsed = 0;
    owed = 0;
}

void Particles::Emit(int count) {
    for (int index = 0; index < count; ++index) Spawn(0);
}

void Particles::OnLateUpdate() {
    if (!IsPlaying()) return;
    // The flag is cleared even when `Stop` came first, so playing and stopping before the late
    // update releases no burst.
    if (std::exchange(startPending, false) && emitting) {
        if (emission) Emit(burst);
        // With no rate nothing more will come, so emitting ends here and `IsPlaying` turns false
        // once the last particle dies.
        if (burst > 0 && rate <= 0) Stop();
        // After the longest lifetime a steady stream has as many particles dying as being born, so
        // simulating further would not change its look.
        const float warmUp = prewarm ? std::min(lifetime.max, LongestPrewarm) : 0;
        for (float time = 0; time < warmUp; time += PrewarmStep) Advance(PrewarmStep);
    }
    Advance(Time::Delta() * timeScale);
    if (destroyWhenDone && !IsPlaying()) GetObject().Destroy();
}

void Particles::Advance(float seconds) {
    // Moving comes before emitting because `Spawn` already moves newcomers by their own age; the
    // other way round they would be moved twice. Removal comes last, so it also catches newcomers
    // that have outlived their lifetime.
    for (Particle& particle : particles) Move(particle, seconds);
    if (emitting) EmitOver(seconds);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void Particles::Move(Particle& particle, float seconds) const {
    particle.age += seconds;
    // Dividing, instead of subtracting a share, keeps drag from reversing the motion in a long
    // step: speed 4 with drag 2 over half a second becomes 4 / 2 = 2.
    particle.velocity = (particle.velocity + gravity * seconds) / (1 + drag * seconds);
    particle.position += ToVec3(particle.velocity * seconds);
    particle.angle += particle.spin * seconds;
}

// Turns time into whole particles and carries the remainder in `owed`. At a rate of 10, a step of
// 0.25 s makes 2.5 due: two are born, aged 0.15 and 0.05 s, and 0.5 waits for the next step.
void Particles::EmitOver(float seconds) {
    if (duration > 0 && elapsed + seconds >= duration) {
        // Shortens the last step to what is left of the duration. `Stop` only clears the flag, so
        // the particles due in that remainder are still emitted below.
        seconds = duration - elapsed;
        Stop();
    }
    elapsed += seconds;
    // Time counts toward the duration even while emission is held back, but no particles become
    // due.
    if (!emission || rate <= 0) return;
    // Each is born as long ago as it fell due, so that a stream stays even at any frame rate.
    for (owed += rate * seconds; owed >= 1; owed -= 1) Spawn((owed - 1) / rate);
}

void Particles::Spawn(float age) {
    // At the limit the particle is dropped, not postponed.
    if (LiveCount() >= limit) return;
    const Vec2 place = area * Vec2{random.Value() - 0.5f, random.Value() - 0.5f} + radius * random.InsideUnitCircle();
    // The fan is centred on `direction`: 90 with a spread of 60 gives headings from 60 to 120
    // degrees.
    const Vec2 heading = Rotated({1, 0}, direction + spread * (random.Value() - 0.5f));
    Particle particle{.position = ToVec3(place),
                      .velocity = heading * Pick(speed),
                      .age = 0,
                      .lifetime = Pick(lifetime),
                      .size = Pick(size),
                      .angle = Pick(angle),
                      .spin = Pick(spin),
                      .color = color.At(random.Value()),
                      .image = static_cast<size_t>(random.Range(0, Count(images)))};
    if (worldSpace) {
        const Mat4& pose = GetObject().WorldMatrix();
        // The w of 1 lets the object's position shift the point, and the w of 0 below keeps it out
        // of the velocity. Size follows the length of the object's y axis, as later changes of the
        // object no longer reach the particle.
        particle.position = pose * Vec4(particle.position, 1);
        particle.velocity = pose * Vec4(particle.velocity, 0, 0);
        particle.size *= glm::length(Vec3(pose[1]));
    }
    // Catches up on the time since the particle fell due.
    Move(particle, age);
    particles.push_back(particle);
}

float Particles::SizeFactor(float life) const {
    if (sizeOverLife.empty()) return 1;
    const int last = Count(sizeOverLife) - 1;
    // Factors 0 1 0 at a life of 0.25 give place 0.5, halfway between the first two, so 0.5. The
    // clamps keep the end of life on the last factor.
    const int before = std::min(FloorToInt(life * last), last);
    return Lerp(sizeOverLife[before], sizeOverLife[std::min(before + 1, last)], life * last - before);
}

void Particles::Draw(Batch& batch) {
    // World-space particles already have the pose in them from spawning, so it is left out here.
    const Mat4 space = worldSpace ? Mat4(1) : batch.Transform();
    for (const Particle& particle : particles) {
        // The index was picked at birth; checking it here falls back to the dot when the list is
        // empty or has become shorter.
        const Image& image = particle.image < images.size() ? images[particle.image] : Dot();
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        // Divided by the longer side, so that this side comes out at the particle's size.
        const float scale = particle.size * SizeFactor(life) / std::max(image.Size().x, image.Size().y);
        const float heading = faceMotion ? std::atan2(particle.velocity.y, particle.velocity.x) * RadiansToDegrees : 0;
        const Vec2 right = Rotated({scale, 0}, particle.angle + heading);
        // The second column is `right` turned a quarter to the left, which gives rotation and even
        // scaling without skew.
        batch.SetTransform(space * Mat4(Vec4(right, 0, 0), Vec4(-right.y, right.x, 0, 0), Vec4(0, 0, 1, 0),
                                        Vec4(particle.position, 1)));
        batch.DrawImage(image, image.LocalBounds(), particle.color * colorOverLife.At(life));
    }
}

}  // namespace brambleton
