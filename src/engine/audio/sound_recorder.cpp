/*
 * Takes the place of a sound device: while a recorder lives, the sound system starts voices
 * without one, and each `Record` call draws the next stretch of the mix. Posted events gather in
 * one list and recorded samples in another, the tape, which `SaveWav` writes out whole. No device
 * may be open during `Record`, or the sound system throws.
 */
#include "engine/audio/sound_recorder.h"

#include <cmath>
#include <fstream>

#include "engine/audio/sound_system.h"

namespace brambleton {

SoundRecorder::SoundRecorder() {
    SoundSystem::Get().SetRecording(true);
    SoundSystem::Get().Posted.Connect(*this,
                                      [this](std::string_view event, const Object*) { events.emplace_back(event); });
}

SoundRecorder::~SoundRecorder() {
    SoundSystem::Get().SetRecording(false);
}

int SoundRecorder::TimesPosted(std::string_view event) const {
    return static_cast<int>(std::ranges::count(events, event));
}

std::vector<float> SoundRecorder::Record(float seconds) {
    std::vector<float> samples(RoundToInt(seconds * SampleRate));
    std::vector<float> stereo(samples.size() * 2);
    constexpr int StandInHertz = 220;
    for (size_t i = 0; i < samples.size() && musicStandIn > 0; ++i) {
        // The phase carries over between calls, so the tone runs on without a jump. It can wrap
        // after one second because 220 whole waves fit into that.
        musicPhase = (musicPhase + 1) % SampleRate;
        stereo[i * 2] = stereo[i * 2 + 1] =
            musicStandIn * std::sin(2 * Pi * StandInHertz * static_cast<float>(musicPhase) / SampleRate);
    }
    // The tone has to be in the buffer by now, just as the music already is when a device hands
    // its stream to the mixer.
    SoundSystem::Get().Record(stereo);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = stereo[i * 2];
    tape.insert(tape.end(), samples.begin(), samples.end());
    return samples;
}

void SoundRecorder::SaveWav(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Lowest byte first, as WAV wants it: 300 in two bytes becomes 44, 1.
    auto write = [&](int bytes, std::initializer_list<int> numbers) {
        for (int number : numbers) {
            for (int i = 0; i < bytes; ++i) file.put(static_cast<char>(number >> (8 * i)));
        }
    };

    constexpr int SampleBytes = 2, FormatBytes = 16, HeaderBytes = 36, Uncompressed = 1, Channels = 1;
    const int dataBytes = Count(tape) * SampleBytes;
    file << "RIFF";
    // Counts the bytes that follow this number: three samples take 6, which makes 42.
    write(4, {HeaderBytes + dataBytes});
    file << "WAVEfmt ";
    write(4, {FormatBytes});
    write(2, {Uncompressed, Channels});
    write(4, {SampleRate, SampleRate * SampleBytes});
    write(2, {SampleBytes, SampleBytes * 8});
    file << "data";
    write(4, {dataBytes});
    for (float sample : tape) write(SampleBytes, {RoundToInt(sample * INT16_MAX)});
    // A stream that has failed stays failed, so this one check also catches a file that never
    // opened.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace brambleton
