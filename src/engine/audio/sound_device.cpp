#include "engine/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/synth/mixer.h"
#include "engine/system/build_info.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

constexpr int BufferFrames = 512;
constexpr const char* SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void FinishMix(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->MixInto({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(Mixer& mixer) {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || Mix_OpenAudioDevice(SampleRate, AUDIO_F32SYS, 2, BufferFrames, nullptr, 0) != 0) {
        Log::Info("There is no sound: {}", SDL_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_SetSoundFonts(SoundFont);
    Mix_SetPostMix(FinishMix, &mixer);
    return std::unique_ptr<SoundDevice>(new SoundDevice());
}

SoundDevice::~SoundDevice() {
    if (loader.joinable()) loader.join();
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::PlayTune(const std::string& name, bool once) {
    if (loader.joinable()) loader.join();
    Mix_HaltMusic();
    if (name.empty()) return;
    loading = true;
    loader = std::thread([this, name, once] {
        LoadAndPlay(name, once);
        SDL_TLSCleanup();  // SDL frees its per-thread error text only in threads of its own.
        loading = false;
    });
}

/// The old tune is freed only after the new one is loaded, so that they share the instruments' samples.
void SoundDevice::LoadAndPlay(const std::string& name, bool once) {
    const std::filesystem::path file = BuildInfo::MusicFolder() / (name + ".mid");
    Mix_FreeMusic(std::exchange(music, Mix_LoadMUS(file.c_str())));
    if (!music || Mix_PlayMusic(music, once ? 0 : -1) != 0) {
        Log::Warning("The tune {} cannot be played: {}", name, Mix_GetError());
    }
    if (musicPaused) Mix_PauseMusic();
}

void SoundDevice::SetMusicPaused(bool paused) {
    musicPaused = paused;
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

}  // namespace brambleton
