// SDL_mixer makes the tunes' synthesiser with its library's default of 256 voices and gives no way to ask for fewer.
// The program defines the function that makes a synthesiser under the library's own name and exports it (see
// cmake/libraries.cmake), so that SDL_mixer, opened later, finds this one first; it sets the voices and hands on to the
// library's own.
#include "engine/audio/synthesiser_voices.h"

#include <fluidsynth.h>

#include <stdexcept>
#include <utility>

#include "engine/system/log.h"
#include "engine/system/os/lazy_library.h"

namespace brambleton::SynthesiserVoices {
namespace {

constexpr const char* Library = "libfluidsynth.so.3";
thread_local int next = 0;

}  // namespace

void ForNext(int voices) {
    next = voices;
}

}  // namespace brambleton::SynthesiserVoices

extern "C" fluid_synth_t* new_fluid_synth(fluid_settings_t* settings) {
    using namespace brambleton;
    const int voices = std::exchange(SynthesiserVoices::next, 0);
    try {
        static const auto setInt = reinterpret_cast<decltype(&fluid_settings_setint)>(
            LazyLibrary::Find(SynthesiserVoices::Library, "fluid_settings_setint"));
        static const auto own = reinterpret_cast<decltype(&new_fluid_synth)>(
            LazyLibrary::Find(SynthesiserVoices::Library, "new_fluid_synth"));
        setInt(settings, "synth.polyphony", voices > 0 ? voices : SynthesiserVoices::Usual);
        return own(settings);
    } catch (const std::exception& failure) {
        Log::Warning("There is no synthesiser for the tunes: {}", failure.what());
        return nullptr;
    }
}
