#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/ease.h"

namespace brambleton {

/// One key as curves and clips write it: "time: value [ease]".
struct KeyText {
    float time = 0;
    std::string_view value;
    Ease ease = Ease::Linear;  ///< Of the way to this key.
};

/// Splits at the commas. A lone value is one key at time 0. Throws if a time is missing or earlier than the one before.
std::vector<KeyText> SplitKeys(std::string_view text, Ease usualEase = Ease::Linear);

}  // namespace brambleton
