/*
 * Plays one recipe: a Performer for each layer counts down to its next note, and the sounding
 * notes are summed, steered and faded block by block. AddTo first starts the notes that are due,
 * then renders. Notes point into the recipe, which the voice keeps alive through its shared
 * pointer. All chance comes from the one seed.
 */
#include "engine/audio/synth/synth_voice.h"

namespace brambleton {
namespace {

constexpr float SteerSeconds = 0.04f;
constexpr float ScatterSemitones = 4;
constexpr size_t MaxNotes = 24;

}  // namespace

SynthVoice::SynthVoice(std::shared_ptr<const Recipe> recipe, const Tone& tone, uint64_t seed)
    : recipe(std::move(recipe)), tone(tone), random(seed) {
    // Perform never goes beyond this number, so the vector does not have to grow during playback.
    notes.reserve(MaxNotes);
    for (const RecipeLayer& layer : this->recipe->layers) {
        const float wait = layer.at + layer.every * layer.scatter * random.Value();
        BeginRound(performers.emplace_back(Performer{&layer, wait * tone.stretch}));
    }
}

void SynthVoice::Steer(float newGain, float newPitch) {
    wantedGain = newGain;
    wantedPitch = newPitch;
    // Before the first block there is nothing to glide from, so the values apply at once.
    if (begun) return;
    gain = newGain;
    pitch = newPitch;
}

void SynthVoice::Release(float seconds) {
    // A time of 0 becomes one block, which avoids dividing by 0 and still ramps down.
    fadePerBlock = BlockSeconds / std::max(seconds, BlockSeconds);
}

bool SynthVoice::IsOver() const {
    // Between two notes the list can be empty while a performer still waits, so both are asked. An
    // endless layer is never done and ends only by the fade.
    return fade <= 0 || (notes.empty() && std::ranges::all_of(performers, &Performer::done));
}

void SynthVoice::AddTo(SampleBlock& output) {
    begun = true;
    for (Performer& performer : performers) Perform(performer);

    SampleBlock block{};
    for (SynthNote& note : notes) note.AddTo(block, pitch);
    // Done after rendering, so that a note gets the last block, in which its loudness runs down to
    // 0.
    std::erase_if(notes, [](const SynthNote& note) { return note.IsOver(); });

    const float from = gain * fade;
    gain = MoveTowards(gain, wantedGain, BlockSeconds / SteerSeconds);
    pitch = Lerp(pitch, wantedPitch, BlockSeconds / SteerSeconds);
    fade = std::max(fade - fadePerBlock, 0.0f);
    const float slope = (gain * fade - from) / BlockSize;
    for (int i = 0; i < BlockSize; ++i) output[i] += block[i] * (from + slope * static_cast<float>(i));
}

void SynthVoice::Perform(Performer& performer) {
    const RecipeLayer& layer = *performer.layer;
    const size_t notesPerRound = layer.notes.size() * layer.times;
    // Several notes can fall due in one block; with a step of 0 a whole chord does.
    while (!performer.done && performer.wait <= 0) {
        const RecipeLayer::Glide& glide = layer.notes[performer.played++ % layer.notes.size()];
        // A note beyond the limit is dropped but still counted, so the rhythm holds.
        if (notes.size() < MaxNotes) notes.emplace_back(layer, glide, performer.tone, random.Next());

        if (performer.played < notesPerRound) {
            // Added to the wait, not put in its place, so that being late by part of a block does
            // not build up.
            performer.wait += layer.step * tone.stretch;
        } else if (layer.every > 0) {
            const float period = layer.every * (1 + layer.scatter * random.Range(-0.8f, 0.8f));
            // The steps have used up part of the period: with every=1, three notes and a step of
            // 0.08, 0.84 is left. The minimum below keeps a round longer than its period from
            // looping forever here.
            const float rest = period - layer.step * static_cast<float>(notesPerRound - 1);
            performer.wait += std::max(rest * tone.stretch, BlockSeconds);
            BeginRound(performer);
        } else {
            performer.done = true;
        }
    }
    // A loop that is steered higher also runs faster, as an engine or a patter of feet does.
    performer.wait -= BlockSeconds * pitch;
}

void SynthVoice::BeginRound(Performer& performer) {
    const float scatter = performer.layer->scatter;
    performer.played = 0;
    // Starts afresh from the voice's tone, so that scatter does not pile up over the rounds. At 1
    // it shifts by up to 4 semitones and takes off up to 60% of the gain.
    performer.tone = tone;
    performer.tone.pitch *= std::exp2(scatter * random.Range(-ScatterSemitones, ScatterSemitones) / 12);
    performer.tone.gain *= 1 - scatter * random.Range(0.0f, 0.6f);
}

}  // namespace brambleton
