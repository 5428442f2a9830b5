/*
 * Reads colour stops from text and samples them by mixing the two on either side of a place.
 * Sampling needs at least one stop and rising places, so parsing throws when either is missing.
 */
#include "engine/render/effects/gradient.h"

#include "engine/system/text/strings.h"

namespace brambleton {

Gradient Gradient::Parse(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    Gradient gradient;
    gradient.stops.clear();
    for (std::string_view word : words) {
        const std::vector<std::string_view> parts = Split(word, ':');
        // The third of five words falls at 2 / 4 = 0.5. The outer `max` avoids dividing by zero
        // for a single word.
        const float evenPlace = gradient.stops.size() / std::max(words.size() - 1.0f, 1.0f);
        const float place = parts.size() > 1 ? ParseNumber<float>(parts.front()) : evenPlace;
        gradient.stops.push_back({place, Color::Parse(parts.back())});
    }
    if (words.empty() || !std::ranges::is_sorted(gradient.stops, {}, &Stop::place)) {
        throw ParseError(text, "a list of colours at rising places");
    }
    return gradient;
}

Color Gradient::At(float t) const {
    // The first stop strictly beyond `t`; before the first stop or past the last, the end colour
    // holds.
    const auto next = std::ranges::upper_bound(stops, t, {}, &Stop::place);
    if (next == stops.begin()) return next->color;
    const Stop& previous = *std::prev(next);
    if (next == stops.end()) return previous.color;
    return Lerp(previous.color, next->color, InverseLerp(previous.place, next->place, t));
}

}  // namespace brambleton
