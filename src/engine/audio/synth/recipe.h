#pragma once

#include <string_view>
#include <vector>

#include "engine/system/math/math.h"

namespace brambleton {

struct Instrument;

/// One instrument's part in a sound. Times are in seconds, pitches in hertz.
struct RecipeLayer {
    /// The pitches that one note slides through.
    using Glide = std::vector<float>;

    const Instrument* instrument = nullptr;
    std::vector<Glide> notes;
    float length = 0;    ///< Of each note.
    bool holds = false;  ///< The note lasts until the sound is stopped; `length` is then the time of its glide.
    float at = 0;
    float gain = 1;
    float attack = 0;
    float step = 0.08f;  ///< From the start of one note to that of the next.
    int times = 1;
    float every = 0;           ///< Above 0 the notes come round again until the sound is stopped.
    float scatter = 0;         ///< 0..1: how irregular the rounds are, in time, pitch and gain.
    float wobble = 0;          ///< Semitones.
    float pulse = 0;           ///< 0..1: the depth of a tremolo.
    float rate = 7;            ///< Of wobble and pulse, per second.
    std::vector<Vec2> vowels;  ///< The mouth's two resonances, slid through like a glide.

    bool IsEndless() const { return holds || every > 0; }
};

/// How to make a sound: "rubber 220>520 .25; bell C5,E5 .4 at=.1 gain=.5". See docs/engine/sound.md.
struct Recipe {
    static Recipe Parse(std::string_view text);

    bool IsEndless() const;

    std::vector<RecipeLayer> layers;
};

}  // namespace brambleton
