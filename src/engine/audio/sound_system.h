#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_device.h"
#include "engine/audio/sound_settings.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/synth/mixer.h"
#include "engine/scene/signal.h"

namespace brambleton {

/// What stands behind audio.h. It keeps track of loops and music with or without a device, but starts voices only
/// while someone listens.
class SoundSystem {
public:
    static SoundSystem& Get();

    void Post(std::string_view event, const Object* on);
    void Stop(SoundRule::Stoppable what, const Object* on);
    void Update();

    void SetSuspended(bool on);
    bool IsSuspended() const { return suspended; }
    std::vector<std::string> RunningLoops();
    std::string CurrentTune() const;

    bool OpenDevice();
    void CloseDevice();

    /// For a listener that draws the mix itself, in place of a device.
    void SetRecording(bool on);
    void Record(std::span<float> stereo);

    SoundTable& Table();

    SoundSettings<std::string> switches;
    SoundSettings<float> parameters;
    Signal<std::string_view, const Object*> Posted;

private:
    struct Loop {
        std::string event;
        const SoundRule* rule;
        Ref<const Object> object;
        bool onObject;
        Tone tone;
        Mixer::VoiceId voice;
    };

    SoundSystem();

    void Carry(const SoundTable::Cue& cue, std::string_view event, const Object* on);
    void PlayOnce(const SoundTable::Cue& cue, const Object* on);
    void StartLoop(const SoundTable::Cue& cue, std::string_view event, const Object* on);
    Mixer::VoiceId StartVoice(const SoundTable::Cue& cue, const Object* on);
    float Follow(const ParameterCurve& curve, const Object* on) const;
    void EndOrphanedLoops();
    void UpdateMusic();
    void UpdateGains();

    template <class Predicate>
    void EndLoops(Predicate shouldEnd);

    std::optional<SoundTable> table;
    Mixer mixer;
    std::unique_ptr<SoundDevice> device;
    bool recording = false;
    bool suspended = false;

    /// Apart from the game's generator, so that having a device does not change the game.
    RandomSource random{1};

    std::vector<Loop> loops;
    std::vector<std::pair<const SoundRule*, float>> startedThisFrame;  ///< One-shots, with the pitch of their name.

    const SoundRule* music = nullptr;
    const SoundRule* soundingMusic = nullptr;  ///< Lags behind while the old tune fades out.
    std::string soundingTune;
    float musicFade = 0;
};

}  // namespace brambleton
