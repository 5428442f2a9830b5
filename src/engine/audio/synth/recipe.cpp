/*
 * Turns the text of a recipe into layers for SynthVoice, and throws ParseError at the first thing
 * that does not fit. Layers are split at ';'. The first three words of each give instrument, notes
 * and length, and ReadOption lays the rest over the defaults of RecipeLayer. The synth code relies
 * on the limits set here, such as a length above 0, by which it divides.
 */
#include "engine/audio/synth/recipe.h"

#include "engine/audio/synth/instrument.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr float LongestTime = 60;
constexpr float HeldGlideTime = 0.4f;

// A numeric option: the field it sets and the range it accepts, both ends included.
struct Option {
    std::string_view name;
    float RecipeLayer::*value;
    float least;
    float most;
};

// A name added here also belongs in the message at the end of ReadOption, which is written out by
// hand.
constexpr Option Options[] = {
    {"at", &RecipeLayer::at, 0, LongestTime},
    {"gain", &RecipeLayer::gain, 0, 4},
    {"attack", &RecipeLayer::attack, 0, LongestTime},
    {"step", &RecipeLayer::step, 0, LongestTime},
    {"every", &RecipeLayer::every, 0.02f, LongestTime},
    {"scatter", &RecipeLayer::scatter, 0, 1},
    {"wobble", &RecipeLayer::wobble, 0, 24},
    {"pulse", &RecipeLayer::pulse, 0, 1},
    {"rate", &RecipeLayer::rate, 0, 200},
};

float ParseBetween(std::string_view text, float least, float most) {
    const float value = ParseNumber<float>(text);
    // Put this way round, the test refuses NaN as well.
    if (!(value >= least && value <= most)) throw ParseError(text, fmt::format("between {} and {}", least, most));
    return value;
}

/// Hertz, or a note such as "C5", "F#4" or "Bb3".
float ParsePitch(std::string_view text) {
    // A letter's place is its distance from C in semitones: D is 2, F is 5, B is 11. The blanks
    // are the black keys.
    constexpr std::string_view Scale = "C D EF G A B";
    const size_t letter = text.size() < 2 ? Scale.npos : Scale.find(text[0]);
    if (letter == Scale.npos) return ParseBetween(text, 20, 16000);

    const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    const float octave = ParseBetween(text.substr(accidental == 0 ? 1 : 2), 0, 9);
    constexpr int ConcertA = 4 * 12 + 9;
    // "C5" is 60 - 57 = 3 semitones above A4, so 440 * 2^(3/12), about 523 Hz. The octave is a
    // float, which keeps the division from being cut to whole numbers.
    return 440 * std::exp2((octave * 12 + static_cast<int>(letter) + accidental - ConcertA) / 12);
}

std::vector<Vec2> ParseVowels(std::string_view text) {
    constexpr std::string_view Letters = "aeioum";
    // In the order of Letters; the two must be changed together.
    constexpr Vec2 Resonances[] = {{850, 1350}, {560, 2000}, {330, 2500}, {520, 900}, {340, 750}, {250, 420}};
    std::vector<Vec2> vowels;
    for (char letter : text) {
        const size_t index = Letters.find(letter);
        if (index == Letters.npos) throw ParseError(text, "made of a, e, i, o, u and m");
        vowels.push_back(Resonances[index]);
    }
    if (vowels.empty()) throw ParseError(text, "a vowel");
    return vowels;
}

void ReadOption(RecipeLayer& layer, std::string_view word) {
    const size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    // A word without '=' is all name and has an empty value.
    const std::string_view value = equals == word.npos ? "" : word.substr(equals + 1);
    if (name == "say") {
        layer.vowels = ParseVowels(value);
    } else if (name == "times") {
        layer.times = RoundToInt(ParseBetween(value, 1, 100));
    } else if (auto option = std::ranges::find(Options, name, &Option::name); option != std::end(Options)) {
        layer.*option->value = ParseBetween(value, option->least, option->most);
    } else {
        throw ParseError(name, "one of at gain attack step times every scatter wobble pulse rate say");
    }
}

RecipeLayer ParseLayer(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() < 3) throw ParseError(text, "an instrument, a pitch and a length");

    RecipeLayer layer;
    layer.instrument = &Instrument::Named(words[0]);
    // "C5,E5>G5" makes two notes, the second of which slides from E5 to G5.
    for (std::string_view note : Split(words[1], ',')) {
        RecipeLayer::Glide& glide = layer.notes.emplace_back();
        for (std::string_view pitch : Split(note, '>')) glide.push_back(ParsePitch(pitch));
    }
    layer.holds = words[2] == "hold";
    layer.length = layer.holds ? HeldGlideTime : ParseBetween(words[2], 0.005f, LongestTime);
    // Set before the options are read, so that "say" replaces it and the list of vowels is never
    // empty.
    layer.vowels = ParseVowels("a");
    for (std::string_view word : std::span(words).subspan(3)) ReadOption(layer, word);
    // Can be checked only after the options. Held notes do not end by themselves, so each round
    // would add more of them.
    if (layer.holds && layer.every > 0) throw ParseError(text, "a layer that either holds or repeats");
    return layer;
}

}  // namespace

Recipe Recipe::Parse(std::string_view text) {
    Recipe recipe;
    for (std::string_view layer : SplitList(text, ';')) recipe.layers.push_back(ParseLayer(layer));
    if (recipe.layers.empty()) throw ParseError(text, "a recipe");
    return recipe;
}

bool Recipe::IsEndless() const {
    return std::ranges::any_of(layers, &RecipeLayer::IsEndless);
}

}  // namespace brambleton
