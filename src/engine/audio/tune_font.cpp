/*
 * Finds which instruments a tune plays, then builds in memory a sound font that holds only those.
 * The MIDI bytes are walked track by track with one shared set of channels, giving pairs of bank
 * and program. The font is then cut from the top down: presets lead to instruments, instruments to
 * samples, and samples to their stereo partners. Whatever is kept is copied with its
 * cross-references renumbered to the smaller tables. Sample data stays on disk until the last
 * step, when it is read straight into the result. Malformed input ends in a `std::runtime_error`.
 */
#include "engine/audio/tune_font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace brambleton::TuneFont {
namespace {

// Counted from 0, so this is what musicians call channel 10.
constexpr int DrumChannel = 9;
constexpr int DrumBank = 128;

/// Reads a MIDI file's big-endian numbers and variable-length quantities, refusing to run past its end.
class MidiReader {
public:
    // Holds only a view, so the bytes must outlive the reader and all parts taken from it.
    explicit MidiReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool AtEnd() const { return at >= bytes.size(); }
    uint8_t Byte() {
        Need(1);
        return bytes[at++];
    }
    // Holds up to four bytes; with a larger size the first ones would be shifted out. The bytes 01
    // E0 give 0x01E0, which is 480.
    uint32_t Number(int size) {
        uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | Byte();
        return value;
    }
    // Seven bits come from each byte, highest first, and a set top bit means that another follows.
    // The bytes 81 48 give 1 << 7 | 0x48, which is 200.
    uint32_t Quantity() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t byte = Byte();
            value = value << 7 | (byte & 0x7f);
            if (!(byte & 0x80)) return value;
        }
        throw std::runtime_error("a MIDI length runs over four bytes");
    }
    void Skip(size_t count) {
        Need(count);
        at += count;
    }
    // Moves past the part at once, so however much of it the caller reads, this reader stands at
    // what follows. The part has its own end and cannot read beyond it.
    MidiReader Part(size_t count) {
        Need(count);
        at += count;
        return MidiReader(bytes.subspan(at - count, count));
    }
    // Moves on only when the tag matches; otherwise the position stays, and the caller can still
    // read or skip from there.
    bool Next(std::string_view tag) {
        if (bytes.size() - at < tag.size() || !std::equal(tag.begin(), tag.end(), bytes.begin() + at)) return false;
        at += tag.size();
        return true;
    }

private:
    // Compares with what is left rather than adding to `at`, as a huge count from the file could
    // wrap the sum. `at` never passes the size, so the subtraction cannot wrap.
    void Need(size_t count) const {
        if (bytes.size() - at < count) throw std::runtime_error("the MIDI file ends early");
    }

    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// What a channel would play if a note came now, and whether one has come. `sounds` is never reset,
// so it carries over into later tracks.
struct Channel {
    int bank = 0;
    int program = 0;
    bool sounds = false;
};

// Takes the reader by value, and the channels by reference so that a choice made in one track
// holds for the next. Delta times are read only to get past them: the order of events matters
// here, not their moment.
void ReadTrack(MidiReader track, std::array<Channel, 16>& channels, std::set<Instrument>& played) {
    uint8_t status = 0;
    while (!track.AtEnd()) {
        track.Quantity();
        uint8_t first = track.Byte();
        // A meta event: a type byte, then a length and that many bytes. None of them bears on
        // instruments, so they are skipped whole.
        if (first == 0xff) {
            track.Byte();
            track.Skip(track.Quantity());
            continue;
        }
        if (first == 0xf0 || first == 0xf7) {
            track.Skip(track.Quantity());
            continue;
        }
        // Running status: an event may leave out its status byte when it equals the last one. Then
        // the byte just read is already the first data byte. After 90 3C 40, the bytes 3E 40 are
        // another note on channel 0.
        if (first & 0x80) {
            status = first;
            first = track.Byte();
        } else if (!status) {
            throw std::runtime_error("a MIDI event has no status");
        }
        Channel& channel = channels[status & 0x0f];
        const int kind = status >> 4;
        // Program changes and channel pressure carry one data byte, the other channel events two.
        // Reading a second one here would swallow the next delta time and put the rest of the
        // track out of step.
        const uint8_t second = kind == 0xc || kind == 0xd ? 0 : track.Byte();
        // Once the channel has sounded, a new program counts even without a later note. Tracks are
        // read one after another but may play together, so notes already read may belong to this
        // choice.
        if (kind == 0xc) {
            channel.program = first & 0x7f;
            if (channel.sounds) played.emplace(channel.bank, channel.program);
        } else if (kind == 0xb && first == 0 && (status & 0x0f) != DrumChannel) {
            channel.bank = second & 0x7f;
        } else if (kind == 0x9 && second > 0) {
            channel.sounds = true;
            played.emplace(channel.bank, channel.program);
        }
    }
}

// The records of a font's preset data, as the file lays them out: little-endian and packed.
constexpr size_t PresetSize = 38, BagSize = 4, ModulatorSize = 10, GeneratorSize = 4, InstrumentSize = 22,
                 SampleSize = 46;
// The generators whose amount is an index into another table and not a setting. They are the links
// followed when choosing what to keep, and the ones renumbered when copying.
constexpr uint16_t InstrumentGenerator = 41, SampleGenerator = 53;
/// Silence that the format asks for after each sample, for interpolation to read.
constexpr uint32_t SampleGap = 46;

// The casts keep a char above 0x7f from being sign-extended over the other byte. The bytes 34 12
// give 0x1234.
uint16_t Get16(const std::string& data, size_t at) {
    return uint8_t(data[at]) | uint8_t(data[at + 1]) << 8;
}
uint32_t Get32(const std::string& data, size_t at) {
    return Get16(data, at) | uint32_t{Get16(data, at + 2)} << 16;
}
void Put16(std::string& data, size_t at, uint16_t value) {
    data[at] = char(value & 0xff);
    data[at + 1] = char(value >> 8);
}
// Writes over four bytes that must already exist, as `Put16` does with two; neither one grows the
// string.
void Put32(std::string& data, size_t at, uint32_t value) {
    Put16(data, at, value & 0xffff);
    Put16(data, at + 2, value >> 16);
}

/// The chunks of one list, by their tags.
struct Chunks {
    std::map<std::string, std::string> content;
    std::map<std::string, std::pair<uint64_t, uint32_t>> place;  ///< Offset and size, for what is not read.
};

// Gets all `size` bytes or throws, so callers can index the result without checking its length
// again.
std::string ReadExactly(std::ifstream& file, uint64_t at, uint32_t size) {
    std::string data(size, '\0');
    file.seekg(static_cast<std::streamoff>(at));
    if (!file.read(data.data(), size)) throw std::runtime_error("the sound font ends early");
    return data;
}

/// The chunks of the list at `at` of `size` bytes, read or only located.
Chunks ReadList(std::ifstream& file, uint64_t at, uint32_t size, bool read) {
    Chunks chunks;
    // At least eight bytes must remain for a tag and a length, which also keeps `end - at - 8`
    // below from wrapping. A tag that comes twice keeps its last chunk.
    for (uint64_t end = at + size; at + 8 <= end;) {
        const std::string header = ReadExactly(file, at, 8);
        const std::string tag = header.substr(0, 4);
        const uint32_t length = Get32(header, 4);
        if (length > end - at - 8) throw std::runtime_error("a chunk of the sound font runs past its list");
        if (!read) {
            chunks.place[tag] = {at + 8, length};
        } else {
            chunks.content[tag] = ReadExactly(file, at + 8, length);
        }
        // Chunks start at even offsets, but the padding byte is not counted in the length: a chunk
        // of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    return chunks;
}

/// Records of one size, as read.
struct Table {
    // A reference, so the chunks that the table was made from must outlive it.
    const std::string& data;
    size_t recordSize;

    size_t Count() const { return data.size() / recordSize; }
    std::string_view Record(size_t index) const {
        return std::string_view(data).substr(index * recordSize, recordSize);
    }
    uint16_t At(size_t index, size_t offset) const { return Get16(data, index * recordSize + offset); }
};

// Demands whole records and at least one of them. Each table ends in a terminal record, and later
// code takes `Count() - 1` for its index, which would wrap on an empty table.
const std::string& Required(const Chunks& chunks, const std::string& tag, size_t recordSize) {
    const auto found = chunks.content.find(tag);
    if (found == chunks.content.end() || found->second.size() % recordSize || found->second.size() < recordSize) {
        throw std::runtime_error("the sound font has no proper " + tag);
    }
    return found->second;
}

struct Zones {
    std::string headers, bags, modulators, generators;
};

/// Copies the zones of the headers in `keep`, then the terminal header, with the indices of their bags, generators and
/// modulators made anew; `renumber` mends what a generator refers to.
template <typename Renumber>
Zones CopyZones(const Table& headers, size_t bagOffset, const std::vector<size_t>& keep, const Table& bags,
                const Table& modulators, const Table& generators, Renumber renumber) {
    Zones out;
    auto check = [](size_t index, const Table& table) {
        if (index >= table.Count()) throw std::runtime_error("a zone of the sound font points past its table");
    };
    // Has to run before the header's own bags are copied, since the number of bags written so far
    // is the index of its first one.
    auto copyHeader = [&](size_t index) {
        std::string record(headers.Record(index));
        Put16(record, bagOffset, out.bags.size() / BagSize);
        out.headers += record;
    };
    for (size_t header : keep) {
        copyHeader(header);
        // A header stores only its first bag, and its bags end where those of the next header
        // begin. With first bags 0, 2 and 5, the second header owns bags 2 to 4. Hence `keep` must
        // never hold the terminal header.
        const size_t firstBag = headers.At(header, bagOffset), endBag = headers.At(header + 1, bagOffset);
        for (size_t bag = firstBag; bag < endBag; ++bag) {
            // The next bag is needed too, as it marks the end of this one's generators and
            // modulators.
            check(bag + 1, bags);
            std::string record(bags.Record(bag));
            // A bag holds its first generator at offset 0 and its first modulator at offset 2.
            // Both are set before those records are added, so that they point at the first of
            // them.
            Put16(record, 0, out.generators.size() / GeneratorSize);
            Put16(record, 2, out.modulators.size() / ModulatorSize);
            out.bags += record;
            for (size_t index = bags.At(bag, 2); index < bags.At(bag + 1, 2); ++index) {
                check(index, modulators);
                out.modulators += modulators.Record(index);
            }
            for (size_t index = bags.At(bag, 0); index < bags.At(bag + 1, 0); ++index) {
                check(index, generators);
                std::string record(generators.Record(index));
                renumber(record);
                out.generators += record;
            }
        }
    }
    // The terminal header gets the total number of bags, which closes the range of the last one
    // kept. The empty bag after it does the same for generators and modulators.
    copyHeader(headers.Count() - 1);
    out.bags += std::string(BagSize, '\0');
    Put16(out.bags, out.bags.size() - BagSize, out.generators.size() / GeneratorSize);
    Put16(out.bags, out.bags.size() - BagSize + 2, out.modulators.size() / ModulatorSize);
    out.modulators += std::string(ModulatorSize, '\0');
    out.generators += std::string(GeneratorSize, '\0');
    return out;
}

/// What the generators of the headers in `keep` refer to with `oper`, in order.
std::vector<size_t> Referred(const Table& headers, size_t bagOffset, const std::vector<size_t>& keep, const Table& bags,
                             const Table& generators, uint16_t oper) {
    // A set drops repeats and sorts. The ascending order matters later, when old indices are
    // looked up by binary search.
    std::set<size_t> referred;
    for (size_t header : keep) {
        for (size_t bag = headers.At(header, bagOffset); bag < headers.At(header + 1, bagOffset); ++bag) {
            if (bag + 1 >= bags.Count()) throw std::runtime_error("a zone of the sound font points past its table");
            // Generators beyond the table are passed over here; `CopyZones` throws when it meets
            // them in the same zones.
            for (size_t index = bags.At(bag, 0); index < bags.At(bag + 1, 0) && index < generators.Count(); ++index) {
                if (generators.At(index, 0) == oper) referred.insert(generators.At(index, 2));
            }
        }
    }
    return {referred.begin(), referred.end()};
}

// The resize leaves four zero bytes after the tag for the size, which counts the content without
// its padding. Tags must be four characters long.
void AddChunk(std::string& out, std::string_view tag, std::string_view content) {
    std::string header(tag);
    header.resize(8);
    Put32(header, 4, content.size());
    out += header;
    out += content;
    if (content.size() & 1) out += '\0';
}

// The kind is part of the list's content, so the size counts its four bytes as well.
std::string List(std::string_view kind, std::string_view content) {
    std::string list(kind);
    list += content;
    std::string out;
    AddChunk(out, "LIST", list);
    return out;
}

}  // namespace

// The channels live across all tracks, because a file may choose programs in one track and play
// the notes in another.
std::set<Instrument> Instruments(std::span<const uint8_t> midi) {
    MidiReader file(midi);
    if (!file.Next("MThd")) throw std::runtime_error("it is not a MIDI file");
    // The header is taken by its stated length, so whatever follows the track count in it is
    // passed over. The two bytes skipped are the file's format.
    MidiReader header = file.Part(file.Number(4));
    header.Skip(2);
    const uint32_t tracks = header.Number(2);
    std::array<Channel, 16> channels;
    channels[DrumChannel].bank = DrumBank;
    std::set<Instrument> played;
    for (uint32_t track = 0; track < tracks && !file.AtEnd(); ++track) {
        const bool isTrack = file.Next("MTrk");
        MidiReader content = file.Part(file.Number(4));
        if (isTrack) ReadTrack(content, channels, played);
    }
    return played;
}

// Works out everything that is kept and every size first, and only then writes, in the order of
// the file format: information, samples, preset data.
std::vector<uint8_t> Cut(const std::filesystem::path& fontPath, const std::set<Instrument>& instruments) {
    std::ifstream file(fontPath, std::ios::binary);
    if (!file) throw std::runtime_error("the sound font cannot be opened");
    const std::string riff = ReadExactly(file, 0, 12);
    if (riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "sfbk") throw std::runtime_error("it is no sound font");
    std::map<std::string, std::pair<uint64_t, uint32_t>> lists;
    // The RIFF size counts from byte 8, hence the end at 8 plus it, and the first list follows the
    // 12 bytes already read. Each place stored starts after the list's kind, so 4 comes off its
    // length.
    for (uint64_t at = 12, end = 8 + uint64_t{Get32(riff, 4)}; at + 12 <= end;) {
        const std::string header = ReadExactly(file, at, 12);
        const uint32_t length = Get32(header, 4);
        if (header.substr(0, 4) == "LIST" && length >= 4) lists[header.substr(8, 4)] = {at + 12, length - 4};
        at += 8 + uint64_t{length} + (length & 1);
    }
    if (!lists.contains("INFO") || !lists.contains("sdta") || !lists.contains("pdta")) {
        throw std::runtime_error("the sound font lacks a part");
    }
    // The information list is carried over byte for byte.
    const std::string info = ReadExactly(file, lists["INFO"].first, lists["INFO"].second);
    const Chunks sampleData = ReadList(file, lists["sdta"].first, lists["sdta"].second, false);
    const Chunks presets = ReadList(file, lists["pdta"].first, lists["pdta"].second, true);
    if (!sampleData.place.contains("smpl")) throw std::runtime_error("the sound font has no samples");
    const auto [samplesAt, samplesSize] = sampleData.place.at("smpl");

    const Table presetHeaders{Required(presets, "phdr", PresetSize), PresetSize};
    const Table presetBags{Required(presets, "pbag", BagSize), BagSize};
    const Table presetModulators{Required(presets, "pmod", ModulatorSize), ModulatorSize};
    const Table presetGenerators{Required(presets, "pgen", GeneratorSize), GeneratorSize};
    const Table instrumentHeaders{Required(presets, "inst", InstrumentSize), InstrumentSize};
    const Table instrumentBags{Required(presets, "ibag", BagSize), BagSize};
    const Table instrumentModulators{Required(presets, "imod", ModulatorSize), ModulatorSize};
    const Table instrumentGenerators{Required(presets, "igen", GeneratorSize), GeneratorSize};
    const Table sampleHeaders{Required(presets, "shdr", SampleSize), SampleSize};

    // The synthesiser gives each channel these before the tune chooses, and complains of their absence.
    std::set<Instrument> wanted = {{0, 0}, {DrumBank, 0}};
    wanted.insert(instruments.begin(), instruments.end());
    // Adds the fallback beside each instrument, whether or not the font has the instrument itself.
    // Program 24 of bank 8 also asks for 24 of bank 0, and drum kit 16 also asks for kit 0.
    for (auto [bank, program] : instruments)
        wanted.emplace(bank == DrumBank ? DrumBank : 0, bank == DrumBank ? 0 : program);
    std::vector<size_t> keptPresets;
    // Stops before the terminal preset, which is no sound and is added again by `CopyZones`. The
    // bank is at offset 22 and the program at 20, matching the order of the pair.
    for (size_t preset = 0; preset + 1 < presetHeaders.Count(); ++preset) {
        if (wanted.contains({presetHeaders.At(preset, 22), presetHeaders.At(preset, 20)}))
            keptPresets.push_back(preset);
    }
    const size_t bagOfPreset = 24, bagOfInstrument = 20;

    std::vector<size_t> keptInstruments =
        Referred(presetHeaders, bagOfPreset, keptPresets, presetBags, presetGenerators, InstrumentGenerator);
    // Drops references to the terminal record or beyond, so that the `header + 1` lookups stay
    // inside the table.
    std::erase_if(keptInstruments, [&](size_t index) { return index + 1 >= instrumentHeaders.Count(); });
    std::vector<size_t> keptSamples = Referred(instrumentHeaders, bagOfInstrument, keptInstruments, instrumentBags,
                                               instrumentGenerators, SampleGenerator);
    std::erase_if(keptSamples, [&](size_t index) { return index + 1 >= sampleHeaders.Count(); });
    // The other half of a stereo pair plays with it.
    for (std::set<size_t> pairs(keptSamples.begin(), keptSamples.end());;) {
        // Repeats until a pass adds nothing, since a linked sample may itself link to a further
        // one.
        const size_t before = pairs.size();
        for (size_t sample : std::vector(pairs.begin(), pairs.end())) {
            const size_t link = sampleHeaders.At(sample, 42);
            // The mask takes off the flag for samples in ROM. Of the types left, 1 is mono, whose
            // link means nothing; higher ones are halves of a pair or linked samples.
            if ((sampleHeaders.At(sample, 44) & 0x7fff) > 1 && link + 1 < sampleHeaders.Count()) pairs.insert(link);
        }
        if (pairs.size() == before) {
            keptSamples.assign(pairs.begin(), pairs.end());
            break;
        }
    }

    // Turns an old index into its place among those kept, which must be sorted. With 3, 7 and 12
    // kept, 7 becomes 1; one that was not kept becomes 0.
    auto newIndex = [](const std::vector<size_t>& kept, size_t old) {
        const auto found = std::ranges::lower_bound(kept, old);
        return found != kept.end() && *found == old ? static_cast<uint16_t>(found - kept.begin()) : uint16_t{0};
    };
    const Zones presetZones = CopyZones(presetHeaders, bagOfPreset, keptPresets, presetBags, presetModulators,
                                        presetGenerators, [&](std::string& generator) {
                                            if (Get16(generator, 0) == InstrumentGenerator)
                                                Put16(generator, 2, newIndex(keptInstruments, Get16(generator, 2)));
                                        });
    const Zones instrumentZones = CopyZones(instrumentHeaders, bagOfInstrument, keptInstruments, instrumentBags,
                                            instrumentModulators, instrumentGenerators, [&](std::string& generator) {
                                                if (Get16(generator, 0) == SampleGenerator)
                                                    Put16(generator, 2, newIndex(keptSamples, Get16(generator, 2)));
                                            });

    // The samples, most of the font, are only located here and read straight into their place in the font made, so
    // that no copy of them stands beside it.
    std::vector<std::pair<uint64_t, uint32_t>> sampleRanges;
    // Bytes of sample data planned so far, gaps included. Headers count in samples of two bytes,
    // so half of this is where the next one starts.
    uint64_t samplesLength = 0;
    std::string headers;
    for (size_t sample : keptSamples) {
        std::string header(sampleHeaders.Record(sample));
        const uint32_t start = Get32(header, 20), end = Get32(header, 24);
        // Bounding the end by the chunk's 32-bit size also keeps the doubled length below from
        // overflowing.
        if (start > end || uint64_t{end} * 2 > samplesSize) throw std::runtime_error("a sample lies outside the font");
        const uint64_t newStart = samplesLength / 2;
        sampleRanges.emplace_back(samplesAt + uint64_t{start} * 2, (end - start) * 2);
        samplesLength += (end - start) * 2 + SampleGap * 2;
        // Start, end, loop start and loop end all move by the same distance. If the first sample
        // has 500 points, the second starts at 500 + 46 = 546; were it at 9000 with its loop at
        // 9100, the loop moves to 646. The sum is signed because a loop may lie before its
        // sample's start, and then it is held at 0.
        for (size_t offset : {20, 24, 28, 32}) {
            const int64_t moved = int64_t{Get32(header, offset)} - start + static_cast<int64_t>(newStart);
            Put32(header, offset, static_cast<uint32_t>(std::max<int64_t>(moved, 0)));
        }
        Put16(header, 42, newIndex(keptSamples, Get16(header, 42)));
        headers += header;
    }
    headers += sampleHeaders.Record(sampleHeaders.Count() - 1);

    std::string pdta;
    AddChunk(pdta, "phdr", presetZones.headers);
    AddChunk(pdta, "pbag", presetZones.bags);
    AddChunk(pdta, "pmod", presetZones.modulators);
    AddChunk(pdta, "pgen", presetZones.generators);
    AddChunk(pdta, "inst", instrumentZones.headers);
    AddChunk(pdta, "ibag", instrumentZones.bags);
    AddChunk(pdta, "imod", instrumentZones.modulators);
    AddChunk(pdta, "igen", instrumentZones.generators);
    AddChunk(pdta, "shdr", headers);
    const std::string infoList = List("INFO", info), pdtaList = List("pdta", pdta);

    // Samples are two bytes each, so the sample chunk needs no padding.
    const uint64_t sdtaLength = 4 + 8 + samplesLength;
    // Everything after the RIFF tag and size: the form's name, the information list, the header of
    // the sample list, its content and the preset data. With those first 8 bytes it is the exact
    // size of the result, so the reserve below is the only allocation.
    const uint64_t bodyLength = 4 + infoList.size() + 8 + sdtaLength + pdtaList.size();
    if (bodyLength > std::numeric_limits<uint32_t>::max()) throw std::runtime_error("the font cut is too large");
    std::vector<uint8_t> out;
    out.reserve(8 + bodyLength);
    auto append = [&](std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
    auto appendHeader = [&](std::string_view tag, uint64_t length) {
        std::string header(tag);
        header.resize(8);
        Put32(header, 4, static_cast<uint32_t>(length));
        append(header);
    };
    appendHeader("RIFF", bodyLength);
    append("sfbk");
    append(infoList);
    appendHeader("LIST", sdtaLength);
    append("sdta");
    appendHeader("smpl", samplesLength);
    // Goes in the order in which the headers were given their new starts. The resize fills with
    // zeros and the read covers only the sample, which leaves the gap after it silent.
    for (const auto& [at, length] : sampleRanges) {
        const size_t place = out.size();
        out.resize(place + length + SampleGap * 2);
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(reinterpret_cast<char*>(out.data() + place), length)) {
            throw std::runtime_error("the sound font ends early");
        }
    }
    append(pdtaList);
    return out;
}

}  // namespace brambleton::TuneFont
