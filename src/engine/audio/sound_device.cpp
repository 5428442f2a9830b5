#include "engine/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/audio/synth/mixer.h"
#include "engine/audio/synthesiser_voices.h"
#include "engine/audio/tune_font.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr int BufferFrames = 512;

void FinishMix(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->MixInto({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
}

/// A font of only the instruments that the tune plays, in memory, open as the returned descriptor.
int WriteTuneFont(const std::filesystem::path& tune) {
    const std::vector<uint8_t> font = TuneFont::Cut(TuneFont::WholeFont, TuneFont::Instruments(Files::ReadBytes(tune)));
    const int descriptor = memfd_create("tune-font", MFD_CLOEXEC);
    if (descriptor < 0) throw std::runtime_error("there is no room for it");
    for (size_t written = 0; written < font.size();) {
        const ssize_t done = write(descriptor, font.data() + written, font.size() - written);
        if (done <= 0) {
            close(descriptor);
            throw std::runtime_error("there is no room for it");
        }
        written += done;
    }
    return descriptor;
}

/// The voices for the tune's synthesiser: what the build counted it sounding at once, and a quarter more to spare; 0
/// if it was not counted.
int TuneVoices(const std::filesystem::path& tune) {
    std::filesystem::path counted = tune;
    counted.replace_extension(".voices");
    if (!Files::Exists(counted)) return 0;
    try {
        const int voices = ParseNumber<int>(Trim(Files::ReadText(counted)));
        if (voices > 0) return voices + voices / 4 + 1;
    } catch (const std::exception&) {
    }
    Log::Warning("The count of the voices of {} is unreadable", tune.stem().string());
    return 0;
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(Mixer& mixer) {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || Mix_OpenAudioDevice(SampleRate, AUDIO_F32SYS, 2, BufferFrames, nullptr, 0) != 0) {
        Log::Info("There is no sound: {}", SDL_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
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

/// Each tune brings a font of its own, so the synthesiser holds the samples of a handful of instruments rather than of
/// all of them. The old tune goes first, as the two have nothing to share.
void SoundDevice::LoadAndPlay(const std::string& name, bool once) {
    Mix_FreeMusic(std::exchange(music, nullptr));
    const std::filesystem::path file = BuildInfo::MusicFolder() / (name + ".mid");
    int font = -1;
    if (Files::Exists(file)) {
        try {
            font = WriteTuneFont(file);
        } catch (const std::exception& failure) {
            Log::Warning("The tune {} takes the whole sound font: its own could not be made ({})", name,
                         failure.what());
        }
    }
    Mix_SetSoundFonts(font >= 0 ? fmt::format("/proc/self/fd/{}", font).c_str() : TuneFont::WholeFont);
    SynthesiserVoices::ForNext(TuneVoices(file));
    music = Mix_LoadMUS(file.c_str());
    if (font >= 0) close(font);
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
