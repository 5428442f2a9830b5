#pragma once

#include <array>

namespace brambleton {

inline constexpr int SampleRate = 44100;

/// Sound is made in blocks, within which pitch and filters stand still.
inline constexpr int BlockSize = 32;
inline constexpr float BlockSeconds = static_cast<float>(BlockSize) / SampleRate;
using SampleBlock = std::array<float, BlockSize>;

/// How one playing of a recipe departs from it. The default changes nothing.
struct Tone {
    float gain = 1;
    float pitch = 1;    ///< Factor.
    float stretch = 1;  ///< Factor on all times.
    float mouth = 1;    ///< Factor on a voice's resonances: small creatures are above 1.
    float quaver = 0;   ///< Semitones of a fast tremble in voices, as in a bleat.
    float rasp = 0;     ///< 0..1: growl in voices.

    /// Both departures together.
    Tone operator*(const Tone& other) const {
        return {gain * other.gain,   pitch * other.pitch,   stretch * other.stretch,
                mouth * other.mouth, quaver + other.quaver, rasp + other.rasp - rasp * other.rasp};
    }
};

}  // namespace brambleton
