// Plays a tune through the synthesiser that the game plays it with, twice over so that its end rings on into its start
// as when it loops, and writes the most voices that sounded at once. The build counts each tune so, and the game makes
// the tune's synthesiser with that many and some to spare, rather than with the 256 that SDL_mixer would give it.
//     brambleton-tune-voices TUNE.mid FONT.sf2 OUT
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace {

/// SDL_mixer makes the synthesiser at the sound device's rate, which the game opens at this.
constexpr double SampleRate = 44100;
constexpr int MostVoices = 256;
constexpr int BlockFrames = 512;
/// What rings on after the last note: ten seconds.
constexpr int TailBlocks = 10 * 44100 / BlockFrames;

int MostVoicesSounding(const char* tune, const char* font) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fluid_settings_setint(settings, "synth.polyphony", MostVoices);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    int most = -1;
    if (fluid_synth_sfload(synth, font, 1) != FLUID_FAILED && fluid_player_add(player, tune) == FLUID_OK) {
        fluid_player_set_loop(player, 2);
        fluid_player_play(player);
        std::array<float, 2 * BlockFrames> block;
        auto play = [&] {
            fluid_synth_write_float(synth, BlockFrames, block.data(), 0, 2, block.data(), 1, 2);
            most = std::max(most, fluid_synth_get_active_voice_count(synth));
        };
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) play();
        for (int tail = 0; tail < TailBlocks; ++tail) play();
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return most;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TUNE.mid FONT.sf2 OUT\n", argv[0]);
        return 2;
    }
    // The font names instruments that the synthesiser warns of, and none of them plays.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    const int most = MostVoicesSounding(argv[1], argv[2]);
    if (most < 0) {
        std::fprintf(stderr, "%s: the tune or the font %s could not be read\n", argv[1], argv[2]);
        return 1;
    }
    std::ofstream(argv[3]) << most << '\n';
    return 0;
}
