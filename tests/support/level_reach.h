#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/objects/layers.h"
#include "engine/system/math/math.h"

namespace brambleton {

class ScreenWrapping;

/// A way through the air: where the soles went, one physics step after another, from where it began. Recorded going
/// right, or away from a wall on the left; a search turns it round for the other way.
struct Flight {
    std::string name;
    std::vector<Vec2> offsets;  ///< The first is zero.
    float runUp = 0;            ///< Ground needed behind the start to come to the speed that it begins with.
    bool steered = false;       ///< Steered forward all along, so that it clings to a wall that it meets.
};

/// What the character can do, as measured on the real one.
struct Reach {
    Vec2 body;                      ///< The box that collides, with the soles at the middle of its bottom.
    Vec2 pivot;                     ///< Where the character's own position is, from its soles.
    std::vector<Flight> jumps;      ///< Off the ground.
    std::vector<Flight> drops;      ///< Off an edge, without a jump.
    std::vector<Flight> wallJumps;  ///< Off a wall on the left.
};

/// A search over a level's colliders for where the character can get to: along the ground, off its edges, through
/// the flights that it was measured to make, and up and down the walls that it clings to. It asks the physics of the
/// loaded level, so the level must be in the state to be searched (its run phase, with what the mode puts there).
class LevelReach {
public:
    struct Options {
        bool jumping = true;
        float lowest = -1000;  ///< Below this, a character has fallen out of the level.
        const ScreenWrapping* wrapping = nullptr;
    };

    struct Result {
        bool reached = false;
        int places = 0;     ///< How many places the search stood at.
        std::string route;  ///< The moves that led to the goal, if it did.
    };

    LevelReach(const Reach& reach, Options options);

    /// From the soles of a character standing there.
    Result Search(Vec2 soles) const;

private:
    enum class Kind { Ground, Wall };
    struct Place {
        Kind kind;
        Vec2 soles;
        int wallSide = 0;  ///< -1 for a wall on the left.
        int from = -1;
        std::string how;
    };
    enum class Touch { Nothing, Goal, Death };

    struct Frontier;
    bool Free(Vec2 soles) const;
    Touch Touches(Vec2 soles) const;
    std::optional<Vec2> Ground(Vec2 soles, float depth) const;
    std::optional<Vec2> Settle(Vec2 soles) const;
    Vec2 Wrapped(Vec2 soles) const;
    float RunUpRoom(Vec2 soles, int direction, float needed) const;
    void Fly(Frontier& search, int at, const Flight& flight, int direction) const;
    void Walk(Frontier& search, int at, int direction) const;
    void Slide(Frontier& search, int at) const;

    const Reach& reach;
    Options options;
    LayerMask solids;
};

}  // namespace brambleton
