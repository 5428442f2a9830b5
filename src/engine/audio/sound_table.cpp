/*
 * Builds tables from the XML sound rules and tone variants, then turns an event's name into the
 * rules to play, each with a tone, and the loops that end there. Add fills the rules, an index
 * from event text to rules and a list of the events that hold a star. Look answers from a cache
 * and hands new names to Interpret, which picks the rules and lets ToneOfName work the variants
 * in. Index and cache hold bare pointers to the rules, so these must never move.
 */
#include "engine/audio/sound_table.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/assets/fields.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"

namespace brambleton {
namespace {

/// If the name fits, what the stars stand for, each followed by '_'.
std::optional<std::string> Match(std::string_view pattern, std::string_view name) {
    // Deals with the first star only and leaves the others to the recursion: "*_hit_*" against
    // "cat_hit_wall" gives "cat_wall_".
    const size_t star = pattern.find('*');
    if (star == pattern.npos) return pattern == name ? std::optional(std::string()) : std::nullopt;
    if (!name.starts_with(pattern.substr(0, star))) return std::nullopt;
    // Tries the shortest stretch first. The end may equal the name's size, so a star can also
    // stand for nothing.
    for (size_t end = star; end <= name.size(); ++end) {
        if (auto rest = Match(pattern.substr(star + 1), name.substr(end))) {
            return fmt::format("{}_{}", name.substr(star, end - star), *rest);
        }
    }
    return std::nullopt;
}

size_t FixedLetters(std::string_view pattern) {
    return pattern.size() - std::ranges::count(pattern, '*');
}

/// In -1..1, and always the same for one text.
float Fingerprint(std::string_view text) {
    uint64_t seed = 0;
    // The sum wraps around, which is well defined for unsigned numbers. The cast gives letters
    // beyond ASCII the same value whether or not char is signed.
    for (char letter : text) seed = seed * 131 + static_cast<uint8_t>(letter);
    return RandomSource(seed).Range(-1.0f, 1.0f);
}

}  // namespace

SoundTable SoundTable::Load() {
    SoundTable table;
    for (const std::string& name : Assets::List("sound", ".xml")) {
        // Guarded by file here and by entry in Add, so that a bad entry costs only itself.
        Guard(nullptr, "Reading a sound table", [&] { table.Add(ContentNode::Load("sound/" + name + ".xml")); });
    }
    return table;
}

void SoundTable::Add(const ContentNode& root) {
    // Cached meanings would miss the new entries, and a name once found unknown would stay so.
    meanings.clear();
    for (const ContentNode& element : root.children) {
        Guard(nullptr, "Reading a sound", [&] { element.name == "variant" ? AddVariant(element) : AddRule(element); });
    }
}

void SoundTable::AddRule(const ContentNode& element) {
    // Growing a deque at its end leaves references to its elements valid, which a vector would
    // not.
    const SoundRule& rule = rules.emplace_back(SoundRule::Read(element));
    const bool oneOfAKind = rule.kind != SoundRule::Kind::Stop && rule.kind != SoundRule::Kind::Set;
    for (const std::string& event : rule.events) {
        std::vector<const SoundRule*>& others = rulesByEvent[event];
        // An empty list means that this text is new, so each pattern is noted once.
        if (others.empty() && event.find('*') != event.npos) patterns.push_back(event);
        // The first rule of a kind wins, in order of loading; only Stop and Set may pile up on one
        // event.
        if (oneOfAKind && std::ranges::count(others, rule.kind, &SoundRule::kind) > 0) {
            repeats.push_back(fmt::format("{}:{}: {}", *element.file, element.line, event));
        } else {
            others.push_back(&rule);
        }
    }
}

void SoundTable::AddVariant(const ContentNode& element) {
    Tone tone;
    Fields fields;
    fields.Optional("gain", tone.gain);
    fields.Optional("pitch", tone.pitch);
    fields.Optional("stretch", tone.stretch);
    fields.Optional("mouth", tone.mouth);
    fields.Optional("quaver", tone.quaver);
    fields.Optional("rasp", tone.rasp);
    fields.Load(element, nullptr, {"name"});
    // Put as a negation so that a NaN is refused too.
    if (!(tone.pitch > 0 && tone.stretch > 0 && tone.mouth > 0)) element.Fail("pitch, stretch and mouth are above 0");
    // Stored in lower case to suit FindVariant. A later variant of the same name replaces the
    // earlier one.
    variants[ToLower(element.RequiredAttribute("name"))] = tone;
}

const Tone* SoundTable::FindVariant(std::string_view name) const {
    const auto found = variants.find(ToLower(name));
    return found == variants.end() ? nullptr : &found->second;
}

const SoundTable::Meaning& SoundTable::Look(std::string_view event) {
    // Names also come from peers, and a pattern fits any number of them.
    constexpr size_t MaxRemembered = 8192;
    if (auto found = meanings.find(event); found != meanings.end()) return found->second;
    // Drops everything at once, including the meaning that an earlier call returned.
    if (meanings.size() >= MaxRemembered) meanings.clear();
    return meanings.emplace(event, Interpret(event)).first->second;
}

SoundTable::Meaning SoundTable::Interpret(std::string_view event) const {
    std::string_view closest = event;
    std::string wildText;
    if (!rulesByEvent.contains(event)) {
        closest = {};
        for (const std::string& pattern : patterns) {
            // More fixed letters win, and the earlier pattern wins a tie: "step_wood_*" with 10
            // beats "step_*" with 5. Without the test for empty, a bare "*" with its 0 letters
            // could never be chosen.
            if (!closest.empty() && FixedLetters(pattern) <= FixedLetters(closest)) continue;
            if (auto matched = Match(pattern, event)) std::tie(closest, wildText) = std::tie(pattern, *matched);
        }
    }

    Meaning meaning;
    if (auto found = rulesByEvent.find(closest); found != rulesByEvent.end()) {
        for (const SoundRule* rule : found->second) meaning.cues.push_back({rule, ToneOfName(*rule, wildText)});
    }
    auto fits = [&](const std::string& pattern) { return Match(pattern, event).has_value(); };
    // Looked up even for a name without cues, since an event may do no more than end a loop.
    for (const SoundRule& rule : rules) {
        if (std::ranges::any_of(rule.until, fits)) meaning.ends.push_back(&rule);
    }
    return meaning;
}

/// A word that names a variant brings that in; the other words shift the pitch by an amount of their own.
Tone SoundTable::ToneOfName(const SoundRule& rule, std::string_view wildText) const {
    Tone tone{.gain = rule.gain};
    std::string otherWords;
    for (std::string_view word : Split(wildText, '_')) {
        if (const Tone* variant = FindVariant(word)) {
            tone = tone * *variant;
        } else {
            otherWords += word;
        }
    }
    // The spread is in semitones: 2 with a fingerprint of 0.5 raises the pitch by one, a factor of
    // about 1.06.
    if (!otherWords.empty()) tone.pitch *= std::exp2(rule.spread * Fingerprint(otherWords) / 12);
    return tone;
}

}  // namespace brambleton
