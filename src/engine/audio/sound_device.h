#pragma once

#include <memory>
#include <string>

struct _Mix_Music;

namespace brambleton {

class Mixer;

/// The loudspeaker: it plays one tune at a time and sends everything through the mixer, on a thread of its own.
class SoundDevice {
public:
    /// Null if there is no usable device. The mixer must outlive it.
    static std::unique_ptr<SoundDevice> Open(Mixer& mixer);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// Cuts off the tune before; an empty name leaves silence.
    void PlayTune(const std::string& name, bool once);
    void SetMusicPaused(bool paused);

private:
    SoundDevice() = default;

    _Mix_Music* music = nullptr;
    bool musicPaused = false;
};

}  // namespace brambleton
