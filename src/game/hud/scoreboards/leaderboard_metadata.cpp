/*
 * Turns a challenge result into JSON text and back. Writing stores every field under its own name;
 * reading is strict and returns nothing unless all eight are present with the right kind of value.
 * The two directions share their key names only by spelling, so a renamed key must change in both.
 */
#include "game/hud/scoreboards/leaderboard_metadata.h"

#include <cmath>
#include <limits>
#include <memory>

#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {
namespace {

// The order matters: FromJsonString copies flags[0] to flags[3] into the fields by position.
constexpr const char* Flags[] = {"newPersonalBestNoCoins", "newPersonalBestAllCoins", "newWorldRecordNoCoins",
                                 "newWorldRecordAllCoins"};

// Booleans and strings are turned away before NumberOf sees them, so neither `true` nor "12" can
// pass as a number, whatever that conversion makes of them. Infinities and NaN are refused too.
std::optional<double> Number(const BCGSMap& map, const char* key) {
    const BCGSValue* value = map.Find(key);
    if (!value || value->IsNone() || value->As<bool>() || value->As<std::string>()) return std::nullopt;
    std::optional<double> number = BCGSData::NumberOf(value);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace

std::string LeaderboardMetadata::ToJsonString() const {
    auto map = std::make_shared<BCGSMap>();
    map->Set("newPersonalBestNoCoins", newPersonalBestNoCoins);
    map->Set("newPersonalBestAllCoins", newPersonalBestAllCoins);
    map->Set("personalBestNoCoins", personalBestNoCoins);
    map->Set("personalBestAllCoins", personalBestAllCoins);
    map->Set("newWorldRecordNoCoins", newWorldRecordNoCoins);
    map->Set("newWorldRecordAllCoins", newWorldRecordAllCoins);
    map->Set("scoreIndexNoCoins", scoreIndexNoCoins);
    map->Set("scoreIndexAllCoins", scoreIndexAllCoins);
    return BCGSJson::To(BCGSValue(std::move(map)));
}

// The first problem found ends the read. `why` may be null, and it is written only on failure.
// Keys that are not looked up here are ignored.
std::optional<LeaderboardMetadata> LeaderboardMetadata::FromJsonString(std::string_view json, std::string* why) {
    const auto fail = [why](std::string text) -> std::optional<LeaderboardMetadata> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    const BCGSValue value = BCGSJson::From(json);
    const auto* held = value.As<std::shared_ptr<BCGSMap>>();
    // Two checks are needed: the value may hold another kind, or it may hold a map pointer that is
    // null.
    if (!held || !*held) return fail("the metadata is no JSON object");
    const BCGSMap& map = **held;

    bool flags[std::size(Flags)] = {};
    for (size_t i = 0; i < std::size(Flags); ++i) {
        const BCGSValue* flag = map.Find(Flags[i]);
        const bool* set = flag ? flag->As<bool>() : nullptr;
        if (!set) return fail(std::string("\"") + Flags[i] + "\" is no boolean");
        flags[i] = *set;
    }
    LeaderboardMetadata metadata;
    metadata.newPersonalBestNoCoins = flags[0];
    metadata.newPersonalBestAllCoins = flags[1];
    metadata.newWorldRecordNoCoins = flags[2];
    metadata.newWorldRecordAllCoins = flags[3];

    const std::optional<double> bestNoCoins = Number(map, "personalBestNoCoins");
    const std::optional<double> bestAllCoins = Number(map, "personalBestAllCoins");
    if (!bestNoCoins || !bestAllCoins) return fail("a personal best is no number");
    metadata.personalBestNoCoins = static_cast<float>(*bestNoCoins);
    metadata.personalBestAllCoins = static_cast<float>(*bestAllCoins);

    const std::optional<double> indexNoCoins = Number(map, "scoreIndexNoCoins");
    const std::optional<double> indexAllCoins = Number(map, "scoreIndexAllCoins");
    // The range is tested while the index is still a double, because converting one that does not
    // fit an int is undefined. So -1 and 12 pass, while 3.5, -2 and 3000000000 fail.
    constexpr double lowest = -1;
    constexpr double highest = std::numeric_limits<int>::max();
    for (const std::optional<double>& index : {indexNoCoins, indexAllCoins}) {
        if (!index || *index != std::trunc(*index) || *index < lowest || *index > highest) {
            return fail("a score index is no whole number from -1");
        }
    }
    metadata.scoreIndexNoCoins = static_cast<int>(*indexNoCoins);
    metadata.scoreIndexAllCoins = static_cast<int>(*indexAllCoins);
    return metadata;
}

}  // namespace brambleton
