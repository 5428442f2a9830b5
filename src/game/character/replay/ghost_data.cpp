/*
 * Stores a run as samples in order of time and answers what the character was doing at a given
 * moment. A lookup finds the samples on either side by binary search and blends only their
 * positions, while events come from the earlier one. AddData checks each event against the type
 * that GetEventDataType gives for it.
 */
#include "game/character/replay/ghost_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/system/text/enum_names.h"

namespace brambleton {

// Also what an empty recording answers with, so that LastDataPoint has something to refer to. Its
// `valid` stays false.
const GhostData::GhostDataPoint GhostData::invalid;

std::string GhostValueText(const GhostData::Value& value) {
    struct Writer {
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(Vec3 v) const { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }
        std::string operator()(AnimState state) const { return EnumName(state); }
        std::string operator()(SecondaryAnimState state) const { return EnumName(state); }
    };
    return std::visit(Writer(), value);
}

GhostData::GhostDataPoint GhostData::GhostDataPoint::At(float time, Vec3 position, Events events) {
    return {.timestamp = time,
            .frameTimestamp = time,
            .position = position,
            .framePosition = position,
            .valid = true,
            .eventVals = std::move(events)};
}

void GhostData::GhostDataPoint::AddData(GhostEvent event, Value value) {
    const bool repeated = std::ranges::any_of(eventVals, [&](const auto& entry) { return entry.first == event; });
    // Compares which alternative the variant holds and not the value itself: a `Coin` given as a
    // bool has index 0 where an int has 1, so it throws.
    if (repeated || value.index() != GetEventDataType(event).index()) {
        throw std::invalid_argument(fmt::format("A ghost sample cannot take this {}", EnumName(event)));
    }
    eventVals.emplace_back(event, value);
}

std::string GhostData::GhostDataPoint::ToString() const {
    // A point at 1.5 s and (2, -1) reads "1.500: ( 2.00,-1.00)"; the depth is not shown.
    std::string text = fmt::format("{:.3f}: ({:5.2f},{:<5.2f})", timestamp, position.x, position.y);
    for (const auto& [event, value] : eventVals)
        text += fmt::format(" - {}: {}", EnumName(event), GhostValueText(value));
    return text;
}

// Callers look only at the type of the result. Events that are not listed, `Invalid` among them,
// count as bool.
GhostData::Value GhostData::GetEventDataType(GhostEvent event) {
    switch (event) {
        case GhostEvent::Position: return Vec3();
        case GhostEvent::AnimState: return AnimState::IDLE;
        case GhostEvent::SecondaryAnim: return SecondaryAnimState::NONE;
        case GhostEvent::Flipped:
        case GhostEvent::Coin: return 0;
        default: return false;
    }
}

void GhostData::SetCharacterInfo(Animals recordedAnimal, std::vector<int> outfitsWorn, std::string username) {
    animal = recordedAnimal;
    outfits = std::move(outfitsWorn);
    playerName = std::move(username);
}

GhostData::GhostDataPoint GhostData::GetDataForTime(float timestamp, bool interpolate) const {
    // Finds the first sample that is strictly later, so one exactly at `timestamp` is already
    // `previous`, and among equal times the last wins. This relies on the samples being in order.
    const auto next = std::ranges::upper_bound(dataPoints, timestamp, {}, &GhostDataPoint::timestamp);
    if (next == dataPoints.begin()) return invalid;

    const GhostDataPoint& previous = *std::prev(next);
    if (!interpolate || next == dataPoints.end() || !previous.valid || !next->valid) return previous;

    // `next` is strictly later than `previous`, so the span between them is never zero.
    const float progress = InverseLerp(previous.timestamp, next->timestamp, timestamp);
    GhostDataPoint point = GhostDataPoint::At(previous.timestamp, previous.position, previous.eventVals);
    // `frameTimestamp` and `framePosition` stay those of the stored sample; ShowReplayAt takes its
    // velocity from the difference.
    point.timestamp = timestamp;
    point.position = Lerp(previous.position, next->position, progress);
    point.interpolated = true;
    return point;
}

}  // namespace brambleton
