/*
 * Renders one note, a block at a time: partials, noise and buzz are summed at full level, then
 * scaled by the loudness and added to the output. Pitch and loudness are worked out once per block
 * from the note's age and slow phases. Loudness is ramped across the block, while the wave phases
 * and filter states carry over to the next, so that blocks join without clicks.
 */
#include "engine/audio/synth/synth_note.h"

namespace brambleton {
namespace {

// After this time about 37% of the bend is left.
constexpr float BendSeconds = 0.025f;
constexpr float QuaverRate = 13;  // Per second.
constexpr float RaspRate = 47;    // Per second.
// Kept below half the sample rate, beyond which a tone would fold back as a lower one.
constexpr float HighestHertz = SampleRate * 0.4f;

/// A sine of `phase` in turns, 0..1, good to a thousandth and several times cheaper than the library's.
float Sine(float phase) {
    // At a quarter turn x is 0.5 and the parabola 1, so the result is 1; at three quarters it is
    // -1.
    const float x = 1 - 2 * phase;
    const float parabola = 4 * x * (1 - std::abs(x));
    return parabola * (0.775f + 0.225f * std::abs(parabola));
}

void Turn(float& phase, float turns) {
    phase += turns;
    // Takes off a single turn, so a step must not be above 1. HighestHertz keeps those of sines
    // and saw to 0.4.
    if (phase >= 1) phase -= 1;
}

/// The value at `progress` along evenly spaced stops.
template <class Value>
Value Along(const std::vector<Value>& stops, float progress) {
    // With three stops, a progress of 0.25 gives place 0.5, halfway between the first two. At 1
    // the place is the last stop, and the minimum below keeps its neighbour in range. There must
    // be at least one stop.
    const float place = progress * static_cast<float>(stops.size() - 1);
    const size_t from = static_cast<size_t>(place);
    return Lerp(stops[from], stops[std::min(from + 1, stops.size() - 1)], place - static_cast<float>(from));
}

}  // namespace

SynthNote::SynthNote(const RecipeLayer& layer, const RecipeLayer::Glide& glide, const Tone& tone, uint64_t seed)
    : layer(&layer),
      glide(&glide),
      instrument(layer.instrument),
      tone(tone),
      random(seed),
      length(layer.length * tone.stretch) {}

void SynthNote::AddTo(SampleBlock& output, float pitch) {
    const float hertz = std::min(Hertz() * pitch, HighestHertz);
    // Kept apart from the output, which already holds other sound that this note's loudness must
    // not scale.
    SampleBlock block{};
    AddPartials(block, hertz);
    if (instrument->noise.gain > 0) AddNoise(block, hertz);
    if (instrument->buzz > 0) AddBuzz(block, hertz);

    if (age < length + layer->attack) age += BlockSeconds;
    Turn(wobblePhase, layer->rate * BlockSeconds);
    Turn(quaverPhase, QuaverRate * BlockSeconds);
    Turn(raspPhase, RaspRate * BlockSeconds);

    // Taken after the age has moved on, so it belongs to the end of the block. The ramp starts
    // where the last one stopped, and at 0 for a new note.
    const float loudness = Loudness();
    const float slope = (loudness - lastLoudness) / BlockSize;
    for (int i = 0; i < BlockSize; ++i) output[i] += block[i] * (lastLoudness + slope * static_cast<float>(i));
    lastLoudness = loudness;
}

float SynthNote::Damped(float damping) const {
    // Damping runs over the note's length, not over seconds, so a stretched note dies away in
    // proportion. At 9 a partial is down to about 1% halfway through.
    return layer->holds ? 1 : std::exp(-damping * Progress());
}

float SynthNote::Hertz() const {
    float semitones = layer->wobble * Sine(wobblePhase);
    if (instrument->speaks) semitones += tone.quaver * Sine(quaverPhase);
    // A bend of 1 starts a note at twice its pitch, one of -0.3 at 0.7 of it.
    const float bend = 1 + instrument->bend * std::exp(-age / BendSeconds);
    return Along(*glide, Progress()) * tone.pitch * bend * std::exp2(semitones / 12);
}

float SynthNote::Loudness() const {
    // The last factor swings between 1 and 1 - pulse, in step with the wobble, whose phase it
    // shares.
    float loudness = layer->gain * tone.gain * Envelope() * (1 - layer->pulse * (0.5f + 0.5f * Sine(wobblePhase)));
    if (instrument->speaks) loudness *= 1 - tone.rasp * (0.5f + 0.5f * Sine(raspPhase));
    return loudness;
}

float SynthNote::Envelope() const {
    auto rise = [this](float usualAttack) {
        return std::min(age / (layer->attack > 0 ? layer->attack : usualAttack), 1.0f);
    };
    // Leaves before the choice of envelope, so any instrument stays level when held.
    if (layer->holds) return rise(0.06f);

    const float progress = Progress();
    switch (instrument->envelope) {
        // The exponential alone would end at about 0.08; the last factor brings it to 0, so the
        // note stops without a click.
        case Instrument::Envelope::Struck: return rise(0.002f) * std::exp(-2.5f * progress) * (1 - progress);
        case Instrument::Envelope::Held: return rise(0.012f) * SmoothStep(0, 1, (1 - progress) / 0.45f);
        // Half a turn of the sine, with the power moving its peak forward to about 37% of the
        // note.
        case Instrument::Envelope::Swell: return rise(0.002f) * Sine(std::pow(progress, 0.7f) / 2);
    }
    return 0;
}

void SynthNote::AddPartials(SampleBlock& block, float hertz) {
    for (size_t index = 0; index < Instrument::MaxPartials; ++index) {
        const Instrument::Partial& partial = instrument->partials[index];
        // Ends the loop instead of skipping, as the partials after this one are empty or higher
        // still.
        if (partial.gain == 0 || hertz * partial.ratio > HighestHertz) return;
        const float gain = partial.gain * Damped(partial.damping);
        const float phaseStep = hertz * partial.ratio / SampleRate;
        float phase = partialPhases[index];
        for (float& sample : block) {
            sample += gain * Sine(phase);
            Turn(phase, phaseStep);
        }
        partialPhases[index] = phase;
    }
}

void SynthNote::AddNoise(SampleBlock& block, float hertz) {
    const Instrument::Noise& noise = instrument->noise;
    const float centre = std::min(hertz * noise.ratio, HighestHertz);
    noiseBand.Tune(centre, noise.sharpness);
    hissCut.Tune(centre * 2.5f, 0.7f);

    // A narrow band lets little through, and so do sparse grains: make up for both.
    const float grainChance = noise.grainsPerSecond > 0 ? noise.grainsPerSecond / SampleRate : 1;
    // The power of filtered noise grows with the band's width, centre / sharpness, hence the root:
    // a band four times as sharp gets twice the gain.
    const float makeUp = 0.7f * std::sqrt(SampleRate * noise.sharpness / (centre * grainChance));
    const float gain = noise.gain * Damped(noise.damping) * makeUp;
    for (float& sample : block) {
        const bool sounds = grainChance >= 1 || random.Value() < grainChance;
        // Silence is fed through the filters too, so that each grain rings out.
        const float white = sounds ? random.Range(-1.0f, 1.0f) : 0;
        sample += gain * hissCut.Filter(noiseBand.Filter(white).band).low;
    }
}

void SynthNote::AddBuzz(SampleBlock& block, float hertz) {
    const float phaseStep = hertz / SampleRate;
    if (!instrument->speaks) {
        throat.Tune(hertz * 6, 0.9f);
        for (float& sample : block) sample += instrument->buzz * throat.Filter(NextSaw(phaseStep)).low;
        return;
    }

    // A mouth cannot ring below the pitch that drives it.
    const Vec2 vowel = glm::max(Along(layer->vowels, Progress()) * tone.mouth, Vec2(hertz));
    throat.Tune(vowel.x, 3.5f);
    lips.Tune(vowel.y, 6);
    // The first resonance is at least the pitch, so the root never falls below 1. At four times
    // the pitch it doubles the gain.
    const float gain = instrument->buzz * std::sqrt(vowel.x / hertz);
    for (float& sample : block) {
        const float saw = NextSaw(phaseStep);
        // Between the two resonances their outputs are in opposite phase, so adding them would
        // leave a hole there.
        sample += gain * (lips.Filter(saw).band - throat.Filter(saw).band);
    }
}

/// The corners on both sides of the jump are rounded off, so that high notes do not alias.
float SynthNote::NextSaw(float phaseStep) {
    // Both terms act only within one step of the jump. At phase 0 the saw is -1 + 1 = 0, midway
    // through the jump.
    const float sinceJump = std::max(1 - sawPhase / phaseStep, 0.0f);
    const float untilJump = std::max(1 - (1 - sawPhase) / phaseStep, 0.0f);
    const float saw = 2 * sawPhase - 1 + sinceJump * sinceJump - untilJump * untilJump;
    Turn(sawPhase, phaseStep);
    return saw;
}

}  // namespace brambleton
