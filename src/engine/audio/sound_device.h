#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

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

    /// Cuts off the tune before; an empty name leaves silence. Loading the instruments takes many frames, so it
    /// happens in the background.
    void PlayTune(const std::string& name, bool once);
    bool IsLoading() const { return loading; }
    void SetMusicPaused(bool paused);

private:
    SoundDevice() = default;

    void LoadAndPlay(const std::string& name, bool once);

    _Mix_Music* music = nullptr;  ///< The loader's, while that runs.
    std::atomic<bool> musicPaused = false;
    std::atomic<bool> loading = false;
    std::thread loader;
};

}  // namespace brambleton
