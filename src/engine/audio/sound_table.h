#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/sound_rule.h"
#include "engine/audio/synth/tone.h"
#include "engine/system/containers.h"

namespace brambleton {

/// The rules of all sound tables, and what they make of an event's name.
class SoundTable {
public:
    struct Cue {
        const SoundRule* rule;
        Tone tone;  ///< What the name itself asks for.
    };

    struct Meaning {
        std::vector<Cue> cues;               ///< The rules for the name itself, else for the closest pattern.
        std::vector<const SoundRule*> ends;  ///< The loops that last until this event.

        bool IsKnown() const { return !cues.empty() || !ends.empty(); }
    };

    /// Every file under sound/. A bad entry is logged and left out.
    static SoundTable Load();

    /// Adds the entries of one `<sounds>` element.
    void Add(const ContentNode& root);

    /// Remembered, so that posting a name again allocates nothing. Good until the next call.
    const Meaning& Look(std::string_view event);

    /// The variant of that name, in any case; null if there is none.
    const Tone* FindVariant(std::string_view name) const;

    const std::deque<SoundRule>& Rules() const { return rules; }

    /// Where an event was given a second rule of one kind, which is left out. Harmless in play, but a mistake.
    const std::vector<std::string>& Repeats() const { return repeats; }

private:
    void AddRule(const ContentNode& element);
    void AddVariant(const ContentNode& element);
    Meaning Interpret(std::string_view event) const;
    Tone ToneOfName(const SoundRule& rule, std::string_view wildText) const;

    std::deque<SoundRule> rules;
    StringMap<std::vector<const SoundRule*>> rulesByEvent;
    std::vector<std::string> patterns;
    StringMap<Tone> variants;
    StringMap<Meaning> meanings;
    std::vector<std::string> repeats;
};

}  // namespace brambleton
