#pragma once

#include "engine/audio/synth/instrument.h"
#include "engine/audio/synth/recipe.h"
#include "engine/audio/synth/resonator.h"
#include "engine/audio/synth/tone.h"
#include "engine/system/math/random.h"

namespace brambleton {

/// One note of a recipe's layer while it sounds. The layer must outlive it.
class SynthNote {
public:
    SynthNote(const RecipeLayer& layer, const RecipeLayer::Glide& glide, const Tone& tone, uint64_t seed);

    /// Adds the next block. `pitch` is a factor that may change as the note goes on.
    void AddTo(SampleBlock& output, float pitch);

    bool IsOver() const { return !layer->holds && age >= length; }

private:
    float Progress() const { return std::min(age / length, 1.0f); }
    float Damped(float damping) const;
    float Hertz() const;
    float Loudness() const;
    float Envelope() const;

    void AddPartials(SampleBlock& block, float hertz);
    void AddNoise(SampleBlock& block, float hertz);
    void AddBuzz(SampleBlock& block, float hertz);
    float NextSaw(float phaseStep);

    const RecipeLayer* layer;
    const RecipeLayer::Glide* glide;
    const Instrument* instrument;
    Tone tone;
    RandomSource random;
    float length;
    float age = 0;  ///< Seconds. A held note stops counting once nothing depends on it any more.
    float lastLoudness = 0;

    // Phases are in turns, 0..1.
    std::array<float, Instrument::MaxPartials> partialPhases{};
    float sawPhase = 0;
    float wobblePhase = 0;
    float quaverPhase = 0;
    float raspPhase = 0;

    Resonator noiseBand;
    Resonator hissCut;
    Resonator throat;
    Resonator lips;
};

}  // namespace brambleton
