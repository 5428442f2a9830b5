#include <nlohmann/json.hpp>

#include <limits>

#include "fuzz/fuzz_target.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/dynamic_config.h"
#include "game/online/relay/service/region_records.h"
#include "game/online/relay/service/service.h"

namespace brambleton::fuzz {
namespace {

using BRTServices::Service;

/// A region whose file gives a ping past the range of its field must be refused, not read as what the conversion
/// happens to make of it.
void CheckPing(const std::string& text, const AvailableRegion& region) {
    const nlohmann::json file = nlohmann::json::parse(text);
    const auto ping = file.find("ping");
    if (ping == file.end() || !ping->is_number()) return;
    const double given = ping->get<double>();
    if (given < std::numeric_limits<int>::min() || given > std::numeric_limits<int>::max())
        Finding(fmt::format("A region's ping of {} reads as {}", ping->dump(), region.ping));
}

/// A text from the regions bucket or the regions host, read as each of the three files that the game fetches there:
/// a region file, the host's whole list and the configuration. A refusal fails the routine that fetched it, which is
/// what the game expects of a file it cannot read; anything else would escape as a fault of the game.
void FuzzOne(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto read : {+[](const std::string& file) { CheckPing(file, *Service::ParseRegionFile(file)); },
                            +[](const std::string& file) { Service::ParseRegionList(file); },
                            +[](const std::string& file) { Service::ParseDynamicConfig(file); }}) {
        try {
            read(text);
        } catch (const nlohmann::json::exception&) {
        } catch (const std::runtime_error&) {
        }
    }
}

/// The keys of the three files, and values of the wrong type or past the range of their fields.
const std::vector<std::string> Words = {"\"id\":",
                                        "\"queryAddress\":",
                                        "\"name\":",
                                        "\"shortName\":",
                                        "\"ping\":",
                                        "\"nameKey\":",
                                        "\"regions\":[",
                                        "\"mobileCrossplayEnabled\":",
                                        "null",
                                        "true",
                                        "[]",
                                        "{}",
                                        "-1",
                                        "1e400",
                                        "2147483648",
                                        "-9223372036854775809",
                                        "0.5",
                                        "\"\\ud800\"",
                                        "\"\\u0000\"",
                                        "\xff"};

RegisterTarget target{
    {.name = "region_files", .run = FuzzOne, .seeds = {"tests/fuzz/corpus/region_files"}, .tokens = Words}};

}  // namespace
}  // namespace brambleton::fuzz
