#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/effects/gradient.h"
#include "engine/render/images/image.h"
#include "engine/system/math/random.h"

namespace brambleton {

/// Emits and draws small short-lived pictures, in scaled time. Its chance never touches the game's generator.
class Particles : public Drawable {
public:
    /// Each particle draws its own value from this. Written in content as "2" or "1 3".
    struct Range {
        Range(float only = 0) : min(only), max(only) {}
        Range(float min, float max) : min(min), max(max) {}
        static Range Parse(std::string_view text);

        float min, max;
    };

    /// Also the operations Play, Stop, Clear and Emit.
    void Describe(Fields& fields) override;
    void Draw(Batch& batch) override;

    /// Begins with the burst, then emits at the rate. Does nothing while it is emitting already.
    void Play();

    /// The particles that exist live out their time.
    void Stop() { emitting = false; }
    void Clear() { particles.clear(); }
    void Emit(int count);

    bool IsEmitting() const { return emitting; }

    /// Emitting, or some particles are still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    int LiveCount() const { return static_cast<int>(particles.size()); }

    // When
    bool playOnEnable = true;
    bool prewarm = false;  ///< Starts as if it had been running for a lifetime.
    bool emission = true;  ///< Off holds back the rate without stopping.
    float rate = 10;       ///< Particles a second.
    int burst = 0;
    float duration = 0;  ///< Seconds of emitting; 0 is endless. A burst without a rate ends at once.
    bool destroyWhenDone = false;
    int limit = 300;
    float timeScale = 1;

    // Where, in the object's space
    Vec2 area;         ///< A box about the object.
    float radius = 0;  ///< A disc, added to the box.
    float direction = 90;
    float spread = 360;      ///< The whole fan, in degrees.
    bool worldSpace = true;  ///< Particles stay behind when the object moves.

    // How they start
    std::vector<Image> images;  ///< One at random; a round dot if there are none.
    Gradient color;             ///< A random place on it.
    Range lifetime = 1;
    Range speed = 1;
    Range size = 0.2f;  ///< The longer side, in units.
    Range angle;
    Range spin;

    // How they change
    Vec2 gravity;
    float drag = 0;           ///< The rate at which speed decays, per second.
    bool faceMotion = false;  ///< Turns the image's right side toward where it is going.
    Gradient colorOverLife;
    std::vector<float> sizeOverLife;  ///< Factors, evenly spread.

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age, lifetime, size, angle, spin;
        Color color;
        size_t image;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void Advance(float seconds);
    void Move(Particle& particle, float seconds) const;
    void EmitOver(float seconds);
    void Spawn(float age);
    float Pick(Range range) { return random.Range(range.min, range.max); }
    float SizeFactor(float life) const;

    std::vector<Particle> particles;
    RandomSource random{Serial()};
    bool emitting = false;
    bool startPending = false;
    float elapsed = 0;
    float owed = 0;  ///< The fraction of a particle that is due.
};

}  // namespace brambleton
