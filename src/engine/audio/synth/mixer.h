#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/synth/synth_voice.h"

namespace brambleton {

/// Sums the effects, lays them over the music and keeps the whole from clipping. Safe to use from any thread.
class Mixer {
public:
    /// Never 0. One whose voice has ended is ignored.
    using VoiceId = uint32_t;

    /// Nothing in the output goes beyond this.
    static constexpr float Ceiling = 0.9f;

    VoiceId Start(SynthVoice voice);
    void Steer(VoiceId id, float gain, float pitch);
    void Release(VoiceId id, float seconds);
    void Clear();
    size_t VoiceCount() const;

    /// Factors, reached smoothly.
    void SetGains(float effects, float music);

    /// `stereo` holds interleaved music, or silence, and receives the finished mix.
    void MixInto(std::span<float> stereo);

private:
    struct Playing {
        VoiceId id;
        SynthVoice voice;
    };

    SynthVoice* Find(VoiceId id);
    float NextEffectsSample();
    float Limit(float peak);

    mutable std::mutex mutex;
    std::vector<Playing> playing;
    VoiceId lastId = 0;
    SampleBlock block{};
    int usedSamples = BlockSize;
    Vec2 gains{1, 1};  ///< Effects and music.
    Vec2 wantedGains{1, 1};
    float limiterGain = 1;
};

}  // namespace brambleton
