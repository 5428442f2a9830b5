#pragma once

#include <memory>
#include <vector>

#include "engine/audio/synth/synth_note.h"

namespace brambleton {

/// One playing of a recipe. It is made as it sounds, so an endless one has no seam and never repeats itself.
class SynthVoice {
public:
    SynthVoice(std::shared_ptr<const Recipe> recipe, const Tone& tone, uint64_t seed);

    /// Factors on top of the tone, reached smoothly.
    void Steer(float gain, float pitch);

    /// Fades out and ends.
    void Release(float seconds);

    void AddTo(SampleBlock& output);
    bool IsOver() const;

private:
    /// Where a layer has got to in its notes.
    struct Performer {
        const RecipeLayer* layer;
        float wait = 0;  ///< Seconds until the next note.
        size_t played = 0;
        Tone tone;
        bool done = false;
    };

    void Perform(Performer& performer);
    void BeginRound(Performer& performer);

    std::shared_ptr<const Recipe> recipe;
    Tone tone;
    RandomSource random;
    std::vector<Performer> performers;
    std::vector<SynthNote> notes;
    bool begun = false;
    float gain = 1;
    float pitch = 1;
    float wantedGain = 1;
    float wantedPitch = 1;
    float fade = 1;
    float fadePerBlock = 0;
};

}  // namespace brambleton
