#pragma once

#include "game/input/input_key.h"

namespace brambleton {

/// One logical key in one frame.
struct InputEvent {
    using InputKey = brambleton::InputKey;

    InputEvent(int playerBitMask, InputKey key, bool valueb, bool changed)
        : PlayerBitMask(playerBitMask), Key(key), Valueb(valueb), Changed(changed) {}

    int PlayerBitMask;
    InputKey Key;
    bool Valueb;
    bool Changed;
};

}  // namespace brambleton
