// SDL_mixer makes the tunes' synthesiser with its library's default of 256 voices and gives no way to ask for fewer,
// and each voice holds some 10 KiB from the start. The program defines the function that makes a synthesiser under the
// library's own name and exports it (see cmake/libraries.cmake), so that SDL_mixer, opened later, finds this one
// first; it sets the voices and hands on to the library's own.
#include <fluidsynth.h>

#include <stdexcept>

#include "engine/system/lazy_library.h"
#include "engine/system/log.h"

namespace {

constexpr const char* Library = "libfluidsynth.so.3";
/// The tunes sound 8 to 113 voices at once (dance_party the most), so each sounds as it did with 256; a note beyond
/// them would cut the quietest short.
constexpr int Voices = 128;

}  // namespace

extern "C" fluid_synth_t* new_fluid_synth(fluid_settings_t* settings) {
    using brambleton::LazyLibrary::Find;
    try {
        static const auto setInt =
            reinterpret_cast<decltype(&fluid_settings_setint)>(Find(Library, "fluid_settings_setint"));
        static const auto own = reinterpret_cast<decltype(&new_fluid_synth)>(Find(Library, "new_fluid_synth"));
        setInt(settings, "synth.polyphony", Voices);
        return own(settings);
    } catch (const std::exception& failure) {
        brambleton::Log::Warning("There is no synthesiser for the tunes: {}", failure.what());
        return nullptr;
    }
}
