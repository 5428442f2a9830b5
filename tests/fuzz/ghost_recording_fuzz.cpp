#include <cstring>

#include "engine/system/text/enum_names.h"
#include "fuzz/fuzz_target.h"
#include "game/character/replay/ghost_data.h"
#include "game/character/replay/ghost_xml.h"
#include "game/core/xml/xml_document.h"

namespace brambleton::fuzz {
namespace {

using GhostEvent = GhostData::GhostEvent;

/// Takes values off the front of the input; zeros once it runs out.
struct Bites {
    const uint8_t* data;
    size_t size;

    template <class Value>
    Value Take() {
        Value value{};
        const size_t count = std::min(sizeof value, size);
        std::memcpy(&value, data, count);
        data += count;
        size -= count;
        return value;
    }

    std::string TakeText() {
        const size_t length = std::min<size_t>(Take<uint8_t>(), size);
        std::string text(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return text;
    }

    Vec3 TakeVector() { return {Take<float>(), Take<float>(), Take<float>()}; }
};

/// Each value of an enumeration, listed once: the table is the same for every input.
template <class Enum>
Enum Pick(uint8_t byte) {
    static const std::vector<Enum> values = EnumValues<Enum>();
    return values[byte % values.size()];
}

/// A value of the type that the event carries. The animator's states are always among the named ones; the floats
/// may be anything that physics can make, infinities and NaN included.
GhostData::Value TakeValue(GhostEvent event, Bites& bites) {
    const GhostData::Value blank = GhostData::GetEventDataType(event);
    if (std::holds_alternative<bool>(blank)) return bites.Take<uint8_t>() % 2 == 1;
    if (std::holds_alternative<int>(blank)) return bites.Take<int>();
    if (std::holds_alternative<Vec3>(blank)) return bites.TakeVector();
    if (std::holds_alternative<AnimState>(blank)) return Pick<AnimState>(bites.Take<uint8_t>());
    return Pick<SecondaryAnimState>(bites.Take<uint8_t>());
}

/// The separators that devices' languages use.
constexpr const char* Separators[] = {".", ",", "\u066B", "'"};

/// A recording of any name, outfits and samples, written as the game uploads it: the file must be well-formed XML and
/// unpack to what was packed.
void FuzzOne(const uint8_t* data, size_t size) {
    Bites bites{data, size};
    const uint8_t choice = bites.Take<uint8_t>();
    const char* separator = Separators[choice % std::size(Separators)];
    // Packing takes a thousand times as long as writing, so only some inputs go that far.
    const bool pack = choice >> 4 == 0;
    GhostData ghost;
    std::vector<int> outfits(bites.Take<uint8_t>() % 8);
    for (int& outfit : outfits) outfit = bites.Take<int>();
    ghost.SetCharacterInfo(Animals::NONE, outfits, bites.TakeText());
    while (bites.size > 0) {
        GhostData::GhostDataPoint point = GhostData::GhostDataPoint::At(bites.Take<float>(), bites.TakeVector());
        point.frameTimestamp = bites.Take<float>();
        point.framePosition = bites.TakeVector();
        point.valid = bites.Take<uint8_t>() % 4 != 0;
        point.interpolated = bites.Take<uint8_t>() % 2 == 1;
        for (uint8_t events = bites.Take<uint8_t>() % 4; events > 0; --events) {
            const auto event = Pick<GhostEvent>(bites.Take<uint8_t>());
            try {
                point.AddData(event, TakeValue(event, bites));
            } catch (const std::invalid_argument&) {
                // Each event once a sample.
            }
        }
        ghost.AddGhostData(std::move(point));
    }

    const std::string xml = GhostXml(ghost, separator);
    try {
        ParseXml(xml);
        if (pack && DecompressXml(GetCompressedBytesFromXmlString(xml)) != xml)
            throw std::runtime_error("it unpacks otherwise");
    } catch (const std::runtime_error& failure) {
        Finding(fmt::format("A ghost file is written wrong: {}\n{}\n", failure.what(), xml));
    }
}

/// A short run of samples, as a recorder takes them.
std::vector<Input> Recordings(const std::vector<Input>&) {
    std::vector<Input> recordings;
    Input run = {0x10, 3, 1, 0, 0, 0, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 4, 'W', 'r', 'e', 'n'};
    for (int sample = 0; sample < 6; ++sample) {
        const float values[] = {sample / 60.0f, sample * 0.1f, 1.5f, 0, sample / 60.0f, sample * 0.1f, 1.5f, 0};
        const auto* bytes = reinterpret_cast<const uint8_t*>(values);
        run.insert(run.end(), bytes, bytes + sizeof values);
        run.insert(run.end(), {1, 0, 2, 2, 1, 3, 1});
    }
    recordings.push_back(run);
    return recordings;
}

/// NaN, infinities, the largest float, one, and text that XML must escape or that is not UTF-8.
const std::vector<std::string> Words = {std::string("\x00\x00\xc0\x7f", 4),
                                        std::string("\x00\x00\x80\x7f", 4),
                                        std::string("\xff\xff\x7f\x7f", 4),
                                        std::string("\x01\x00\x00\x00", 4),
                                        "\xc3\xa9",
                                        "\xf0\x9f\x90\xa6",
                                        "\xff",
                                        "&",
                                        "<",
                                        "\"",
                                        "]]>"};

/// Some 350 samples, past the top count of every edge: a longer input reaches no code that a shorter one does not, and
/// only takes longer to write and pack.
constexpr size_t LongestRecording = 16 * 1024;

RegisterTarget target{
    {.name = "ghost_recording", .run = FuzzOne, .moreSeeds = Recordings, .tokens = Words, .maxSize = LongestRecording}};

}  // namespace
}  // namespace brambleton::fuzz
