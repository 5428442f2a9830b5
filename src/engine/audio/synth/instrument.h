#pragma once

#include <array>
#include <string_view>

namespace brambleton {

/// A kind of thing that makes sound: a few sine partials, a band of noise and a buzz, in some mixture.
struct Instrument {
    /// How loudness runs over a note's length.
    enum class Envelope {
        Struck,  ///< Loudest at once, then dying away.
        Held,    ///< Even, with soft ends.
        Swell,   ///< Up and down again.
    };

    struct Partial {
        float ratio = 0;  ///< Of the note's pitch.
        float gain = 0;
        float damping = 0;  ///< How much faster than the note it dies away.
    };

    /// White noise through a band around the note's pitch.
    struct Noise {
        float gain = 0;
        float ratio = 1;
        float sharpness = 1;  ///< The band's Q.
        float damping = 0;
        float grainsPerSecond = 0;  ///< Above 0 the noise comes in separate clicks.
    };

    static constexpr size_t MaxPartials = 5;

    /// Throws, listing the choices.
    static const Instrument& Named(std::string_view name);

    std::string_view name;
    Envelope envelope = Envelope::Struck;
    std::array<Partial, MaxPartials> partials{};
    Noise noise{};
    float buzz = 0;       ///< Gain of a softened saw wave.
    bool speaks = false;  ///< The buzz goes through a mouth.
    float bend = 0;       ///< How far off its pitch a note starts, as a share of it.
};

}  // namespace brambleton
