#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Silences the game while it is in the background.
class SoundEngineSuspender {
public:
    static void MuteAudio() { Pending(); }
    static void UnmuteAudio() { Pending(); }
};

}  // namespace brambleton
