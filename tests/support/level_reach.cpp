/*
 * Searches breadth-first for a way from a start to the level's Goal, asking the physics world
 * where a box the size of the player's body fits. Search takes the oldest open place from a
 * Frontier, gives it up if it touches death, and lets Walk, Slide and Fly add the places that one
 * move leads to. Positions are those of the soles throughout. Each place holds the index of the
 * one it came from, and Search rebuilds the route from these once Reached has set the goal.
 */
#include "support/level_reach.h"

#include <fmt/format.h>

#include <deque>
#include <set>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/objects/object.h"
#include "game/core/tags/tag.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/stage/screen_wrapping.h"

namespace brambleton {
namespace {

constexpr float Lift = 0.03f;      ///< Box2D counts shapes this close as touching.
constexpr float SideRoom = 0.04f;  ///< Lets a box stand against a wall without touching it.
constexpr float Stride = 0.25f;    ///< Along the ground.
constexpr float TakeOffs = 0.5f;   ///< Jumps are tried from places this far apart.
constexpr float StepUp = 0.3f;     ///< What a walk climbs without a jump: slopes and seams.
constexpr float SlideStep = 1;     ///< Down a wall.
constexpr float Grid = 0.25f;      ///< Places nearer than this are one.

// A collider without a tag gives None, so Free takes it for solid and Touches for harmless.
Tag TagsOf(const Collider& collider) {
    const Ref<CollisionTag> tag = collider.GetObject().FindInParents<CollisionTag>();
    return tag ? tag->bitMask : Tag::None;
}

}  // namespace

// The state of one search. Indices into places stay valid as it grows, but references into it may
// not survive an Add.
struct LevelReach::Frontier {
    std::vector<Place> places;
    std::deque<int> open;
    std::set<std::tuple<int, int, int, int>> seen;
    int goal = -1;

    // Keeps the first place found in each grid cell, per kind and wall side, so walking to and fro
    // does not repeat forever. Soles at x 1.00 and 1.10 both round to cell 4, those at 1.15 to
    // cell 5.
    void Add(Place place) {
        const auto key =
            std::make_tuple(static_cast<int>(place.kind), static_cast<int>(std::round(place.soles.x / Grid)),
                            static_cast<int>(std::round(place.soles.y / Grid)), place.wallSide);
        if (!seen.insert(key).second) return;
        places.push_back(std::move(place));
        open.push_back(static_cast<int>(places.size()) - 1);
    }

    // The first arrival wins. It is not queued, as setting goal ends the loop in Search.
    void Reached(int from, Vec2 soles, std::string how) {
        if (goal >= 0) return;
        places.push_back({Kind::Ground, soles, 0, from, std::move(how)});
        goal = static_cast<int>(places.size()) - 1;
    }
};

LevelReach::LevelReach(const Reach& reach, Options options)
    : reach(reach), options(options), solids(LayerMask::Named({"Default", "Fixed", "Placed", "PlayerOnlyPhysics"})) {}

// Lift keeps the floor underfoot from counting as an obstacle. One-way pieces do not block here,
// though the cast in Ground still takes them for a floor.
bool LevelReach::Free(Vec2 soles) const {
    std::vector<Ref<Collider>> found;
    const OrientedBox box{soles + Vec2(0, reach.body.y / 2 + Lift), reach.body - Vec2(SideRoom, 0)};
    Physics::OverlapBox(box, {solids}, found);
    return std::ranges::none_of(
        found, [](const Ref<Collider>& collider) { return !HasAny(TagsOf(*collider), Tag::OneWay | Tag::Player); });
}

// Tests the full body width on every layer, triggers included. Death returns at once, so it
// outweighs a Goal touched at the same time.
LevelReach::Touch LevelReach::Touches(Vec2 soles) const {
    std::vector<Ref<Collider>> found;
    const OrientedBox box{soles + Vec2(0, reach.body.y / 2 + Lift), reach.body};
    Physics::OverlapBox(box, {LayerMask::All, Triggers::Hit}, found);
    Touch touch = Touch::Nothing;
    for (const Ref<Collider>& collider : found) {
        const Tag tags = TagsOf(*collider);
        if (HasAny(tags, Tag::Deathpit | Tag::Hazard)) return Touch::Death;
        if (HasAny(tags, Tag::Goal) && collider->IsTrigger()) touch = Touch::Goal;
    }
    return touch;
}

std::optional<Vec2> LevelReach::Ground(Vec2 soles, float depth) const {
    const OrientedBox box{soles + Vec2(0, reach.body.y / 2 + Lift), reach.body - Vec2(SideRoom, 0)};
    const std::optional<CastHit> hit = Physics::CastBox(box, {0, -1}, depth, {solids});
    // A normal whose y is under 0.5 belongs to a slope steeper than 60 degrees, which does not
    // count as ground.
    if (!hit || hit->normal.y < 0.5f || HasAny(TagsOf(*hit->collider), Tag::Player)) return std::nullopt;
    return hit->center - Vec2(0, reach.body.y / 2 + Lift);
}

// Returns the lowest free position within about 0.12 above the soles.
std::optional<Vec2> LevelReach::Settle(Vec2 soles) const {
    for (float up = 0; up <= 0.12f; up += 0.02f) {
        if (Free(soles + Vec2(0, up))) return soles + Vec2(0, up);
    }
    return std::nullopt;
}

Vec2 LevelReach::Wrapped(Vec2 soles) const {
    if (!options.wrapping) return soles;
    // The wrap is decided by the body's pivot, not by its soles.
    const Vec3 pivot = ToVec3(soles + reach.pivot);
    return soles + Vec2(options.wrapping->GetWrapOffset(pivot));
}

// Measures in whole strides and follows the ground up and down: for 0.6 needed, open ground gives
// 0.75, while a wall after two strides gives 0.5, which is too little.
float LevelReach::RunUpRoom(Vec2 soles, int direction, float needed) const {
    float room = 0;
    while (room < needed) {
        const Vec2 next = soles + Vec2(direction * Stride, 0);
        if (!Free(next)) break;
        const std::optional<Vec2> ground = Ground(next, StepUp);
        if (!ground) break;
        soles = *ground;
        room += Stride;
    }
    return room;
}

LevelReach::Result LevelReach::Search(Vec2 start) const {
    Frontier search;
    // Casts from half a unit above the start to 1.5 below it, so the start need not lie exactly on
    // the floor.
    const std::optional<Vec2> ground = Ground(start + Vec2(0, 0.5f), 2);
    if (!ground) return {false, 0, fmt::format("nothing to stand on at {:.2f} {:.2f}", start.x, start.y)};
    search.Add({Kind::Ground, *ground, 0, -1, "start"});
    while (!search.open.empty() && search.goal < 0) {
        const int at = search.open.front();
        search.open.pop_front();
        // A copy, because the walks below add places and may move the vector's contents before the
        // jumps read it.
        const Place place = search.places[at];
        switch (Touches(place.soles)) {
            case Touch::Goal: search.Reached(at, place.soles, "there"); continue;
            case Touch::Death: continue;
            case Touch::Nothing: break;
        }
        if (place.kind == Kind::Ground) {
            for (const int direction : {-1, 1}) Walk(search, at, direction);
            // Strides are half of TakeOffs, so whatever the offset of the start, at least one of
            // two neighbouring places passes: x 1.10 is 0.10 from a multiple of 0.5 and does, 1.25
            // is 0.25 away and does not.
            const bool takeOff = std::abs(std::remainder(place.soles.x, TakeOffs)) < Grid / 2 + 0.01f;
            if (options.jumping && takeOff) {
                for (const int direction : {-1, 1}) {
                    for (const Flight& jump : reach.jumps) {
                        // The run-up lies behind the jump, hence the opposite direction.
                        if (jump.runUp == 0 || RunUpRoom(place.soles, -direction, jump.runUp) >= jump.runUp)
                            Fly(search, at, jump, direction);
                    }
                }
            }
        } else {
            Slide(search, at);
            if (options.jumping) {
                for (const Flight& jump : reach.wallJumps) Fly(search, at, jump, -place.wallSide);
            }
        }
    }

    // The goal's own entry is left out of the count. The route is built backwards from it, and the
    // start's from of -1 ends the loop; without a goal the route stays empty.
    Result result{search.goal >= 0, static_cast<int>(search.places.size()) - (search.goal >= 0), ""};
    for (int at = search.goal; at >= 0; at = search.places[at].from) {
        const Place& place = search.places[at];
        result.route = fmt::format("{} ({:.2f} {:.2f})", place.how, place.soles.x, place.soles.y) +
                       (result.route.empty() ? "" : ", " + result.route);
    }
    return result;
}

void LevelReach::Walk(Frontier& search, int at, int direction) const {
    const Place& place = search.places[at];
    Vec2 next = Wrapped(place.soles + Vec2(direction * Stride, 0));
    if (!Free(next)) {
        // Blocked at this height, so it tries from 0.18 up to about StepUp higher, as on a slope
        // or a seam.
        const std::optional<Vec2> up = Settle(next + Vec2(0, StepUp - 0.12f));
        if (!up || !Free(*up)) return;
        next = *up;
    }
    if (const std::optional<Vec2> ground = Ground(next, StepUp)) {
        search.Add({Kind::Ground, *ground, 0, at, direction < 0 ? "walk left" : "walk right"});
        return;
    }
    // No ground within StepUp below means an edge, from which each drop is tried.
    for (const Flight& drop : reach.drops) Fly(search, at, drop, direction);
}

void LevelReach::Slide(Frontier& search, int at) const {
    const Place& place = search.places[at];
    const Vec2 lower = place.soles - Vec2(0, SlideStep);
    if (const std::optional<Vec2> ground = Ground(place.soles, SlideStep)) {
        search.Add({Kind::Ground, *ground, 0, at, "slide down"});
    } else if (Free(lower) && !Free(lower + Vec2(place.wallSide * 0.1f, 0))) {
        search.Add({Kind::Wall, lower, place.wallSide, at, "slide down"});
    }
}

void LevelReach::Fly(Frontier& search, int at, const Flight& flight, int direction) const {
    const std::string how = fmt::format("{} {}", flight.name, direction < 0 ? "left" : "right");
    Vec2 soles = search.places[at].soles;
    for (size_t step = 1; step < flight.offsets.size(); ++step) {
        // Moves are differences between offsets, mirrored for the left, so a flight held up by a
        // wall goes on from where it is.
        Vec2 move = flight.offsets[step] - flight.offsets[step - 1];
        move.x *= static_cast<float>(direction);
        const Vec2 target = soles + move;
        const Vec2 across = soles + Vec2(move.x, 0);
        if (Free(target)) {
            soles = Wrapped(target);
        } else if (Free(across)) {
            // Comes down on something, or meets a ceiling, after which this is not the same flight any more.
            if (move.y < 0) {
                // Reaches slightly past the step, to find the floor that blocked it.
                if (const std::optional<Vec2> ground = Ground(across, -move.y + 0.01f))
                    search.Add({Kind::Ground, *ground, 0, at, how});
            }
            return;
        } else {
            // Meets a wall, and goes on up or down along it.
            const int side = move.x > 0 ? 1 : -1;
            // Clings only to a wall ahead, on a steered flight; the flight itself also goes on.
            if (flight.steered && side == direction) search.Add({Kind::Wall, soles, side, at, how});
            const Vec2 along = soles + Vec2(0, move.y);
            if (!Free(along)) {
                if (move.y < 0) {
                    if (const std::optional<Vec2> ground = Ground(soles, -move.y + 0.01f))
                        search.Add({Kind::Ground, *ground, 0, at, how});
                }
                return;
            }
            soles = Wrapped(along);
        }
        // Checked after each step, so a flight can end in mid-air. Landing places are checked when
        // Search takes them up.
        switch (Touches(soles)) {
            case Touch::Goal: search.Reached(at, soles, how); return;
            case Touch::Death: return;
            case Touch::Nothing: break;
        }
        if (soles.y < options.lowest) return;
    }
}

}  // namespace brambleton
