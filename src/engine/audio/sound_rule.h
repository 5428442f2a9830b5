#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/audio/synth/recipe.h"

namespace brambleton {

struct ContentNode;

/// A factor that follows a parameter. Written as its name and a curve: "Lava_Height 0: 0.2, 100: 1".
struct ParameterCurve {
    static ParameterCurve Parse(std::string_view text);

    std::string parameter;  ///< Empty for a factor that is always 1.
    Curve curve;
};

/// One line of a sound table: something that happens when one of its events is posted.
struct SoundRule {
    /// The element's name, in lower case.
    enum class Kind { Sound, Loop, Ambience, Music, Stop, Set, Silent };
    enum class Stoppable { Loops, Ambience, Music, All };

    /// A tune that stands in for the usual one while the rule's switch has this value.
    struct TuneCase {
        static TuneCase Parse(std::string_view text);

        std::string value;
        std::string tune;
    };

    /// Throws `ContentError`.
    static SoundRule Read(const ContentNode& element);

    Kind kind = Kind::Silent;
    std::vector<std::string> events;  ///< Names, or patterns in which '*' stands for any text.
    std::string switchName;
    float gain = 1;
    ParameterCurve gainBy;

    // Sounds, loops and ambience
    std::shared_ptr<const Recipe> recipe;
    float vary = 0;    ///< Semitones up or down, drawn anew each time.
    float spread = 3;  ///< Semitones up or down, fixed for each name that a pattern serves.
    ParameterCurve pitchBy;
    std::vector<std::string> until;  ///< The events, or patterns, that end it.
    float fade = 0.08f;              ///< Seconds that it takes to end.
    bool shared = false;             ///< One for the whole game, which any object can stop.

    // Music
    std::string tune;
    std::vector<TuneCase> cases;
    bool once = false;

    // Stop and set
    Stoppable what = Stoppable::Loops;
    std::string parameter;
    std::string value;
};

}  // namespace brambleton
