#pragma once

#include "engine/audio/audio.h"

namespace brambleton {

/// Silences the game while it is in the background.
class AudioSuspender {
public:
    static void MuteAudio() { Audio::SetSuspended(true); }
    static void UnmuteAudio() { Audio::SetSuspended(false); }

    /// Whether the platform itself has muted the game, which this one never does.
    static constexpr bool Muted() { return false; }
};

}  // namespace brambleton
