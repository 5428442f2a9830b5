/*
 * Sums the running voices into one mono signal, lays it equally over both channels of the music
 * and limits the result. Voices render whole blocks, which are handed out sample by sample, so a
 * buffer need not be a multiple of the block size. Public methods take the mutex; the private ones
 * count on it being held and must not lock it again.
 */
#include "engine/audio/synth/mixer.h"

namespace brambleton {
namespace {

/// Leaves room for several effects at once before the limiter has work to do.
constexpr float EffectsLevel = 0.45f;
// A gain takes 0.02 seconds to change by 1, which avoids clicks.
constexpr float GainChangePerSample = 1 / (0.02f * SampleRate);
constexpr float LimiterRecoveryPerSample = 1 / (0.15f * SampleRate);

}  // namespace

Mixer::VoiceId Mixer::Start(SynthVoice voice) {
    std::lock_guard lock(mutex);
    std::erase_if(playing, [](const Playing& entry) { return entry.voice.IsOver(); });
    // Counts up before use, so the first id is 1.
    playing.push_back({++lastId, std::move(voice)});
    return lastId;
}

void Mixer::Steer(VoiceId id, float gain, float pitch) {
    std::lock_guard lock(mutex);
    if (SynthVoice* voice = Find(id)) voice->Steer(gain, pitch);
}

void Mixer::Release(VoiceId id, float seconds) {
    std::lock_guard lock(mutex);
    if (SynthVoice* voice = Find(id)) voice->Release(seconds);
}

void Mixer::Clear() {
    std::lock_guard lock(mutex);
    playing.clear();
    // Marks the block as used up; otherwise the rest of it would still be heard after clearing.
    usedSamples = BlockSize;
}

size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex);
    return std::ranges::count_if(playing, [](const Playing& entry) { return !entry.voice.IsOver(); });
}

void Mixer::SetGains(float effects, float music) {
    std::lock_guard lock(mutex);
    wantedGains = {effects, music};
}

void Mixer::MixInto(std::span<float> stereo) {
    std::lock_guard lock(mutex);
    // The bound leaves out an odd sample at the end.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        gains = MoveTowards(gains, wantedGains, GainChangePerSample);
        const float effects = NextEffectsSample() * EffectsLevel * gains.x;
        const float left = stereo[i] * gains.y + effects;
        const float right = stereo[i + 1] * gains.y + effects;
        // One factor, from the louder side, serves both channels, so the balance between them
        // stays.
        const float limit = Limit(std::max(std::abs(left), std::abs(right)));
        stereo[i] = left * limit;
        stereo[i + 1] = right * limit;
    }
}

SynthVoice* Mixer::Find(VoiceId id) {
    const auto found = std::ranges::find(playing, id, &Playing::id);
    return found == playing.end() ? nullptr : &found->voice;
}

/// Finished voices are left for `Start` to remove, so that the device's thread never frees memory.
float Mixer::NextEffectsSample() {
    if (usedSamples == BlockSize) {
        block.fill(0);
        for (Playing& entry : playing) {
            if (!entry.voice.IsOver()) entry.voice.AddTo(block);
        }
        usedSamples = 0;
    }
    return block[usedSamples++];
}

/// Gives way at once and comes back slowly.
float Mixer::Limit(float peak) {
    limiterGain += (1 - limiterGain) * LimiterRecoveryPerSample;
    // A peak of 1.8 brings the gain to 0.9 / 1.8 = 0.5. A peak of 0 never gets as far as the
    // division.
    if (peak * limiterGain > Ceiling) limiterGain = Ceiling / peak;
    return limiterGain;
}

}  // namespace brambleton
