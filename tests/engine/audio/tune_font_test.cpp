/*
 * Checks which instruments a MIDI tune plays, and that a sound font cut down to them keeps their
 * data intact. Read takes a font's raw bytes, has Walk split them into chunks by tag, and returns
 * a ReadFont for the tests to compare. The whole font and the cut ones go through the same
 * reading, so its expectations on chunk bounds and index ranges hold for both. Damaged tunes and
 * fonts must throw.
 */
#include "engine/audio/tune_font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

// Works from the last byte down, as the lowest byte comes first in the data: 0x2C, 0x01 gives 0x01
// << 8 | 0x2C, or 300. The cast keeps bytes from 0x80 up from turning negative.
uint32_t Little(const std::string& data, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(data[at + i]);
    return value;
}

/// What a test needs to see of a sound font: its presets, and each sample's name and data.
struct ReadFont {
    std::set<TuneFont::Instrument> presets;
    std::map<std::string, std::string> samples;
    size_t sampleBytes = 0;
    size_t zones = 0;
};

/// Walks the chunks of `data` from `at` to `end`, handing each tag and content to `visit`; lists are entered.
template <typename Visit>
void Walk(const std::string& data, size_t at, size_t end, Visit visit) {
    while (at + 8 <= end) {
        const std::string tag = data.substr(at, 4);
        const size_t size = Little(data, at + 4, 4);
        EXPECT_LE(at + 8 + size, end) << tag;
        if (tag == "LIST") {
            // A list's content opens with a four-byte type, so its first chunk lies 12 bytes in.
            Walk(data, at + 12, at + 8 + size, visit);
        } else {
            visit(tag, data.substr(at + 8, size));
        }
        // Chunks start on even offsets: one of 5 bytes takes 8 + 5 + 1 = 14. Without the padding
        // byte the next tag would be read one byte early.
        at += 8 + size + (size & 1);
    }
}

ReadFont Read(const std::string& data) {
    EXPECT_EQ(data.substr(0, 4), "RIFF");
    EXPECT_EQ(data.substr(8, 4), "sfbk");
    EXPECT_EQ(Little(data, 4, 4) + 8, data.size());
    std::map<std::string, std::string> chunks;
    Walk(data, 12, data.size(), [&](const std::string& tag, std::string content) { chunks[tag] = std::move(content); });
    ReadFont font;
    const std::string &presets = chunks["phdr"], &instruments = chunks["inst"], &samples = chunks["shdr"];
    const std::string &bags = chunks["ibag"], &generators = chunks["igen"], &pgen = chunks["pgen"];
    // The table ends with a closing record that is no preset. With 3 records, 114 bytes, the loop
    // reads those at 0 and 38 and leaves the one at 76.
    for (size_t at = 0; at + 38 < presets.size(); at += 38) {
        font.presets.emplace(Little(presets, at + 22, 2), Little(presets, at + 20, 2));
    }
    const size_t sampleCount = samples.size() / 46 - 1, instrumentCount = instruments.size() / 22 - 1;
    for (size_t at = 0; at + 46 < samples.size(); at += 46) {
        const size_t start = Little(samples, at + 20, 4), end = Little(samples, at + 24, 4);
        // Start and end count 16-bit samples, hence the doubling. c_str() ends the name at its
        // first zero, dropping the field's padding.
        font.samples[samples.substr(at, 20).c_str()] = chunks["smpl"].substr(start * 2, (end - start) * 2);
    }
    font.sampleBytes = chunks["smpl"].size();
    font.zones = bags.size() / 4 - 1;
    for (size_t at = 0; at < generators.size(); at += 4) {
        // The amount here is a sample index, which must fall short of the closing record.
        if (Little(generators, at, 2) == 53) {
            EXPECT_LT(Little(generators, at + 2, 2), sampleCount);
        }
    }
    for (size_t at = 0; at < pgen.size(); at += 4) {
        if (Little(pgen, at, 2) == 41) {
            EXPECT_LT(Little(pgen, at + 2, 2), instrumentCount);
        }
    }
    return font;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(TuneFontTest, ATuneTakesTheProgramOfEachChannelThatSoundsANote) {
    const std::vector<uint8_t> midi = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
        // The melody changes to program 12 and plays, with running status; channel 3 changes but stays silent.
        'M', 'T', 'r', 'k', 0, 0, 0, 17, 0, 0xc0, 12, 0, 0x90, 60, 64, 10, 60, 0, 0, 0xc2, 5, 0, 0xff, 0x2f, 0,
        // The drums play, and a channel in bank 8 chooses program 16.
        'M', 'T', 'r', 'k', 0, 0, 0, 19, 0, 0x99, 36, 100, 0, 0xb1, 0, 8, 0, 0xc1, 16, 0, 0x91, 64, 64, 0, 0xff, 0x2f,
        0};
    EXPECT_THAT(
        TuneFont::Instruments(midi),
        UnorderedElementsAre(TuneFont::Instrument{0, 12}, TuneFont::Instrument{128, 0}, TuneFont::Instrument{8, 16}));
    // Thirty bytes end inside the first track, 8 bytes into its 17.
    EXPECT_THROW(TuneFont::Instruments(std::span(midi).first(30)), std::runtime_error);
    EXPECT_THROW(TuneFont::Instruments(std::span(midi).subspan(4)), std::runtime_error);
}

TEST(TuneFontTest, EachTunesFontHoldsWhatItPlaysWithItsSamplesUnchanged) {
    const std::string whole = Text(Files::ReadBytes(TuneFont::WholeFont));
    const ReadFont all = Read(whole);
    const auto tunes = std::filesystem::directory_iterator(BuildInfo::MusicFolder());
    int count = 0;
    for (const auto& tune : tunes) {
        if (tune.path().extension() != ".mid") continue;
        SCOPED_TRACE(tune.path().filename());
        ++count;
        const std::set<TuneFont::Instrument> played = TuneFont::Instruments(Files::ReadBytes(tune.path()));
        ASSERT_FALSE(played.empty());
        const ReadFont own = Read(Text(TuneFont::Cut(TuneFont::WholeFont, played)));
        std::set<TuneFont::Instrument> present;
        for (const auto& instrument : played) {
            if (all.presets.contains(instrument)) present.insert(instrument);
        }
        // A tune may ask for a preset that even the whole font lacks, so only those it has are
        // demanded.
        EXPECT_THAT(own.presets, IsSupersetOf(present));
        EXPECT_LE(own.presets.size(), 2 * played.size() + 2);
        EXPECT_LT(own.sampleBytes, all.sampleBytes);
        EXPECT_LT(own.zones, all.zones);
        for (const auto& [name, data] : own.samples) {
            ASSERT_TRUE(all.samples.contains(name)) << name;
            EXPECT_EQ(data, all.samples.at(name)) << name;
        }
    }
    // Without this, a folder with no tunes would pass unchecked.
    EXPECT_GE(count, 20);
}

TEST(TuneFontTest, AFontCutShortOrMissingIsRefused) {
    const std::vector<uint8_t> whole = Files::ReadBytes(TuneFont::WholeFont);
    const TemporaryFolder folder;
    const std::set<TuneFont::Instrument> drums{{128, 0}};
    for (size_t length : {size_t{100}, whole.size() / 2, whole.size() - 10}) {
        SCOPED_TRACE(length);
        Files::Write(folder.Path() / "short.sf2", std::span(whole).first(length));
        EXPECT_THROW(TuneFont::Cut(folder.Path() / "short.sf2", drums), std::runtime_error);
    }
    EXPECT_THROW(TuneFont::Cut(folder.Path() / "absent.sf2", drums), std::runtime_error);
}

}  // namespace
}  // namespace brambleton
