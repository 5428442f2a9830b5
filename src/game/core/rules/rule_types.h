#pragma once

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "game/core/types/point_block_type.h"
#include "game/core/types/rarity.h"

namespace brambleton {

class Fields;
class Placeable;

/// Scores and point values count these units; players are shown whole points.
inline constexpr int ScoreUnitsPerPoint = 50;

enum class GameLimitType { NONE, TIME, ROUNDS };

/// When twice as many party boxes are dealt: never, with two players or fewer, or always.
enum class DoublePartyBox { Off, TwoPlayers, Always };
enum class RespawnMode { Off, LivesPerRound, RespawnsPerRound, RespawnsPerMatch };
enum class PartyBoxMode { Standard, Disabled, AutoRandom };

/// The rule for one type of point.
struct PointData {
    PointBlockType Type = PointBlockType::win;
    bool Enabled = false;
    int Value = 0;             ///< Score units.
    bool AlwaysAward = false;  ///< Also in a round in which everybody or nobody arrived.
    bool RequiresWin = false;
    bool HotseatAllowed = false;

    void Describe(Fields& fields);
    bool operator==(const PointData&) const = default;
};

using PointTable = OrderedMap<PointBlockType, PointData>;

std::vector<PointBlockType> TypesIn(const PointTable& points);

/// Whether some type of point that needs a win is awarded even when everybody arrives.
bool AnyWinnerPointsEnabled(const PointTable& points);

/// How often one piece is dealt.
struct BlockData {
    static constexpr int DefaultFrequency = 5;
    static constexpr int MaxFrequency = 9;

    /// At the frequency that goes with the piece's rarity. `piece` is not empty.
    static BlockData For(Ref<Placeable> piece);

    /// The frequency at which a piece is dealt until the rules say otherwise.
    static int FrequencyForRarity(Rarity rarity);

    /// The weight in a draw of a piece at that frequency.
    static int WeightOfFrequency(int frequency);

    bool Enabled() const { return Frequency > 0; }

    Ref<Placeable> BlockPlaceable;  ///< A template of the catalogue.
    int Frequency = 0;
};

}  // namespace brambleton
