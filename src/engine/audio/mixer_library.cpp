// SDL_mixer brings the synthesiser of the tunes and a dozen libraries more (sound servers, GLib's objects, the
// decoders), none of which the first picture needs: the program does not link it, and the sound device opens it.
#include <SDL_mixer.h>

#include "engine/system/os/lazy_library.h"

namespace {
constexpr const char* Library = "libSDL2_mixer-2.0.so.0";
}

#define FORWARD(Result, name, parameters, arguments) FORWARD_TO_LIBRARY(Library, Result, name, parameters, arguments)

FORWARD(int, Mix_OpenAudioDevice,
        (int frequency, Uint16 format, int channels, int chunkSize, const char* device, int allowedChanges),
        (frequency, format, channels, chunkSize, device, allowedChanges))
FORWARD(void, Mix_CloseAudio, (), ())
FORWARD(void, Mix_Quit, (), ())
FORWARD(void, Mix_SetPostMix, (void (*mix)(void*, Uint8*, int), void* argument), (mix, argument))
FORWARD(int, Mix_SetSoundFonts, (const char* paths), (paths))
FORWARD(Mix_Music*, Mix_LoadMUS, (const char* file), (file))
FORWARD(void, Mix_FreeMusic, (Mix_Music * music), (music))
FORWARD(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops))
FORWARD(int, Mix_HaltMusic, (), ())
FORWARD(void, Mix_PauseMusic, (), ())
FORWARD(void, Mix_ResumeMusic, (), ())
