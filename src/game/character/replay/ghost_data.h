#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/system/math/math.h"
#include "game/character/anim_state.h"
#include "game/core/types/animals.h"

namespace brambleton {

/// One recorded run: where a character was and when, and each change in how it looked.
class GhostData {
public:
    /// The names are written into ghost files.
    enum class GhostEvent { Invalid, Position, AnimState, SecondaryAnim, Flipped, Zombie, Jetpack, Coin, Stopwatch };

    using Value = std::variant<bool, int, Vec3, AnimState, SecondaryAnimState>;
    using Events = std::vector<std::pair<GhostEvent, Value>>;

    struct GhostDataPoint {
        /// A usable point that stands for itself.
        static GhostDataPoint At(float time, Vec3 position, Events events = {});

        /// Throws for an event that the point has already, and for a value of the wrong type.
        void AddData(GhostEvent event, Value value);
        std::string ToString() const;

        float timestamp = 0;       ///< Real seconds since the recording began, without its pauses.
        float frameTimestamp = 0;  ///< Of the stored sample that this point was made from, like `framePosition`.
        Vec3 position;
        Vec3 framePosition;
        bool valid = false;
        bool interpolated = false;  ///< Made from another point, if only by copying it.
        Events eventVals;           ///< Only what changed at this sample.
    };

    static const GhostDataPoint invalid;

    /// A zero of the type that the event carries.
    static Value GetEventDataType(GhostEvent event);

    void Reset() { dataPoints.clear(); }

    /// Timestamps must not decrease.
    void AddGhostData(GhostDataPoint point) { dataPoints.push_back(std::move(point)); }
    void SetCharacterInfo(Animals recordedAnimal, std::vector<int> outfitsWorn, std::string username);

    const std::vector<GhostDataPoint>& GetData() const { return dataPoints; }
    const GhostDataPoint& LastDataPoint() const { return dataPoints.empty() ? invalid : dataPoints.back(); }

    /// The latest sample up to that time, with its events: `invalid` before the first, and the last after the end.
    GhostDataPoint GetDataForTime(float timestamp, bool interpolate) const;

    Animals animal = Animals::NONE;
    std::vector<int> outfits;  ///< By outfit type; -1 for none.
    std::string playerName;

private:
    std::vector<GhostDataPoint> dataPoints;
};

/// "True", "-1", "RUN" or "(1.0, 2.0, 0.0)".
std::string GhostValueText(const GhostData::Value& value);

}  // namespace brambleton
