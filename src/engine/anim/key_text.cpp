/*
 * Cuts a list of keys into times, values and eases without copying: each value is a view into the
 * caller's text, which must outlive the keys.
 */
#include "engine/anim/key_text.h"

#include <cmath>

#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

KeyText ReadKey(std::string_view text, Ease usualEase) {
    const size_t colon = text.find(':');
    if (colon == text.npos) throw ParseError(text, "a key, such as \"0.5: 1\"");
    KeyText key{ParseNumber<float>(Trim(text.substr(0, colon))), Trim(text.substr(colon + 1)), usualEase};
    if (!std::isfinite(key.time)) throw ParseError(text, "a key with a finite time");

    // The last word counts as an ease only if it names one: "0.5: 4 2 out" has the value "4 2",
    // and in "0.5: 4 2" the 2 stays part of the value.
    const size_t lastSpace = key.value.rfind(' ');
    if (lastSpace == text.npos) return key;
    if (auto ease = EaseFromWord(key.value.substr(lastSpace + 1))) {
        key.ease = *ease;
        key.value = Trim(key.value.substr(0, lastSpace));
    }
    return key;
}

}  // namespace

std::vector<KeyText> SplitKeys(std::string_view text, Ease usualEase) {
    const std::vector<std::string_view> parts = SplitList(text);
    if (parts.size() == 1 && text.find(':') == text.npos) return {{0, parts[0], usualEase}};

    std::vector<KeyText> keys;
    for (std::string_view part : parts) {
        const KeyText key = ReadKey(part, usualEase);
        // Equal times pass.
        if (!keys.empty() && key.time < keys.back().time) throw ParseError(text, "a list of keys in order of time");
        keys.push_back(key);
    }
    return keys;
}

}  // namespace brambleton
