/*
 * Answers casts and overlap queries in two steps: the world's index yields the colliders near the
 * query's area, and exact shape tests then decide on each. Single and collecting casts become a
 * Cast, which plans its path once, puts each candidate through Consider and hands the hits to a
 * receiver. CastRays drives the same Plan and Consider itself, so that a bundle of rays shares one
 * search. Overlaps meet in FindOverlaps, which sorts by serial instead of distance.
 */
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"

namespace brambleton {
namespace {

/// Far beyond any level; it stands in for an endless cast.
constexpr float MaxCastDistance = 100000;

/// Solid colliders come to rest up to this far apart.
constexpr float RestingGap = 2 * b2_polygonRadius;

bool Accepts(QueryFilter filter, const ColliderState& state) {
    return filter.layers.Has(state.layer) && (!state.trigger || filter.triggers == Triggers::Hit);
}

ColliderIndex::Kinds KindsFor(QueryFilter filter) {
    return filter.triggers == Triggers::Hit ? ColliderIndex::Kinds::All : ColliderIndex::Kinds::Solids;
}

// The up axis is the right axis turned a quarter turn, (x, y) to (-y, x): at angle 0 they are (1,
// 0) and (0, 1).
ConvexShape ShapeOf(const OrientedBox& box) {
    Vec2 right = Rotated({1, 0}, box.angle);
    return ConvexShape::Box({box.center, right, {-right.y, right.x}}, box.size);
}

// Equal distances fall back on the order of the references, so that neither the nearest hit nor
// the sorted list depends on the order in which the index yields colliders.
bool IsNearer(const CastHit& a, const CastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : (a.collider <=> b.collider) < 0;
}

struct Cast {
    Shapes shapes;
    Vec2 origin;
    Vec2 direction;
    float distance;
    QueryFilter filter;
    const Collider* caster = nullptr;

    std::optional<CastHit> First() const {
        std::optional<CastHit> first;
        ForEachHit([&](const CastHit& hit) {
            if (!first || IsNearer(hit, *first)) first = hit;
        });
        return first;
    }

    int All(std::vector<CastHit>& hits) const {
        hits.clear();
        ForEachHit([&](const CastHit& hit) { hits.push_back(hit); });
        std::ranges::sort(hits, IsNearer);
        return static_cast<int>(hits.size());
    }

    template <class Receiver>
    void ForEachHit(Receiver receive) const {
        const Path path = Plan();
        PhysicsWorld::Get().CurrentIndex().ForEachNear(path.area, 0, KindsFor(filter), filter.layers,
                                                       [&](ColliderState& target) { Consider(path, target, receive); });
    }

    /// Where it goes, worked out once for all the colliders that it may meet.
    struct Path {
        Vec2 heading;
        float length;
        Rect start;
        Rect area;
        Body* casterBody;
    };

    Path Plan() const {
        Vec2 heading = Normalized(direction);
        // A negative distance becomes 0 and an infinite one 100000. Infinity times a heading
        // component of 0 would be NaN and spoil the area.
        float length = std::clamp(distance, 0.0f, MaxCastDistance);
        Rect start = ExtentOf(shapes);
        Rect area = start.Union({start.min + heading * length, start.max + heading * length});
        return {heading, length, start, area, caster ? caster->AttachedBody() : nullptr};
    }

    template <class Receiver>
    void Consider(const Path& path, ColliderState& target, Receiver& receive) const {
        if (!Accepts(filter, target) || PassesBeside(path.start, path.heading, target.extent)) return;
        // A null casterBody must not be compared, or a cast without a body would pass through
        // every target that has none either.
        if (&target.collider == caster || (path.casterBody && target.body.Get() == path.casterBody)) return;
        if (std::optional<CastHit> hit = Sweep(shapes, path.heading, path.length, target.shapes)) {
            hit->collider = &target.collider;
            // The heading has unit length, so distance 3 along (1, 0) takes an origin of (2, 0) to
            // (5, 0).
            hit->center = origin + path.heading * hit->distance;
            receive(*hit);
        }
    }

    /// The box around a long slanting path holds much that is nowhere near it.
    static bool PassesBeside(const Rect& start, Vec2 heading, const Rect& target) {
        // Half the diagonal of the summed sizes is at least what the two boxes can span across any
        // heading, so nothing that the path touches is turned away. Two unit boxes give about 1.41
        // plus the gap: a center 2 off the line is passed by.
        float reach = glm::length(start.Size() + target.Size()) / 2 + RestingGap;
        // With a unit heading the cross product is the target center's distance from the line of
        // travel. For a zero heading it is 0, which rejects nothing.
        return std::abs(Cross(heading, target.Center() - start.Center())) > reach;
    }
};

Cast CastOf(Collider& collider, Vec2 direction, float distance, QueryFilter filter) {
    ColliderState& state = ColliderState::Of(collider);
    return {state.CurrentShapes(), state.Space().origin, direction, distance, filter, &collider};
}

int FindOverlaps(Shapes shapes, QueryFilter filter, std::vector<Ref<Collider>>& found, const Collider* own = nullptr) {
    // Solids at rest keep a small gap, so an exact test could miss the floor under a solid
    // collider. Free shapes and triggers get no margin.
    float solidMargin = own && !own->IsTrigger() ? RestingGap : 0;
    found.clear();
    PhysicsWorld::Get().CurrentIndex().ForEachNear(
        ExtentOf(shapes), solidMargin, KindsFor(filter), filter.layers, [&](ColliderState& other) {
            if (&other.collider == own || !Accepts(filter, other)) return;
            // The index was searched with the margin for every kind, so a trigger that lies within
            // the gap but does not touch is dropped here.
            if (Overlap(shapes, other.shapes, other.trigger ? 0 : solidMargin)) found.emplace_back(&other.collider);
        });
    std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider->Serial(); });
    return static_cast<int>(found.size());
}

}  // namespace

std::optional<CastHit> Physics::CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    // A ray is a circle of radius 0, so it shares the sweep with every other shape.
    const ConvexShape point[] = {ConvexShape::Circle(origin, 0)};
    return Cast{point, origin, direction, distance, filter}.First();
}

int Physics::CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter, std::vector<CastHit>& hits) {
    const ConvexShape point[] = {ConvexShape::Circle(origin, 0)};
    return Cast{point, origin, direction, distance, filter}.All(hits);
}

void Physics::CastRays(std::span<const Vec2> origins, Vec2 direction, float distance, QueryFilter filter,
                       std::span<std::optional<CastHit>> hits) {
    if (hits.size() != origins.size()) throw std::invalid_argument("Each ray needs a place for its hit");
    // A few rays at a time, so that their points and paths stand on the stack.
    constexpr size_t Bundle = 8;
    // Twenty origins make bundles of 8, 8 and 4, each with a search of its own.
    for (size_t first = 0; first < origins.size(); first += Bundle) {
        const size_t count = std::min(Bundle, origins.size() - first);
        std::array<ConvexShape, Bundle> points;
        std::array<Cast, Bundle> casts;
        std::array<Cast::Path, Bundle> paths;
        std::array<b2AABB, Bundle> reaches;
        std::optional<Rect> area;
        for (size_t ray = 0; ray < count; ++ray) {
            const Vec2 origin = origins[first + ray];
            points[ray] = ConvexShape::Circle(origin, 0);
            casts[ray] = {std::span(&points[ray], 1), origin, direction, distance, filter};
            paths[ray] = casts[ray].Plan();
            // Cleared before the path is judged, so that a bundle without a finite path keeps no
            // hits from an earlier call, and the nearest is chosen afresh.
            hits[first + ray].reset();
            // What a search of its own would find: what reaches its path, and nothing for a path that is nowhere.
            const Rect& own = paths[ray].area;
            reaches[ray] = ToAabb(own, ConvexShape::Tolerance);
            if (!IsFinite(own.min + own.max)) continue;
            area = area ? area->Union(own) : own;
        }
        if (!area) continue;
        PhysicsWorld::Get().CurrentIndex().ForEachNear(*area, 0, KindsFor(filter), filter.layers,
                                                       [&](ColliderState& target) {
                                                           const b2AABB extent = ToAabb(target.extent);
                                                           for (size_t ray = 0; ray < count; ++ray) {
                                                               // The joint area also covers the ground between the
                                                               // rays, so each target is matched to the rays whose
                                                               // own reach it meets.
                                                               if (!b2TestOverlap(reaches[ray], extent)) continue;
                                                               std::optional<CastHit>& nearest = hits[first + ray];
                                                               // Applies the rule of First, so ties fall the same
                                                               // way as in a single cast.
                                                               auto keepNearest = [&](const CastHit& hit) {
                                                                   if (!nearest || IsNearer(hit, *nearest))
                                                                       nearest = hit;
                                                               };
                                                               casts[ray].Consider(paths[ray], target, keepNearest);
                                                           }
                                                       });
    }
}

std::optional<CastHit> Physics::CastBox(const OrientedBox& box, Vec2 direction, float distance, QueryFilter filter) {
    const ConvexShape shape[] = {ShapeOf(box)};
    return Cast{shape, box.center, direction, distance, filter}.First();
}

int Physics::CastBox(const OrientedBox& box, Vec2 direction, float distance, QueryFilter filter,
                     std::vector<CastHit>& hits) {
    const ConvexShape shape[] = {ShapeOf(box)};
    return Cast{shape, box.center, direction, distance, filter}.All(hits);
}

std::optional<CastHit> Physics::CastCollider(Collider& collider, Vec2 direction, float distance, QueryFilter filter) {
    return CastOf(collider, direction, distance, filter).First();
}

int Physics::CastCollider(Collider& collider, Vec2 direction, float distance, QueryFilter filter,
                          std::vector<CastHit>& hits) {
    return CastOf(collider, direction, distance, filter).All(hits);
}

int Physics::OverlapPoint(Vec2 point, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    return OverlapCircle(point, 0, filter, found);
}

int Physics::OverlapCircle(Vec2 center, float radius, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    // A negative radius counts by its size: -2 searches like 2.
    const ConvexShape circle[] = {ConvexShape::Circle(center, std::abs(radius))};
    return FindOverlaps(circle, filter, found);
}

int Physics::OverlapBox(const OrientedBox& box, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    const ConvexShape shape[] = {ShapeOf(box)};
    return FindOverlaps(shape, filter, found);
}

// Leaves out only the collider itself: others on its body are found, unlike in CastCollider.
int Physics::OverlapCollider(Collider& collider, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    return FindOverlaps(ColliderState::Of(collider).CurrentShapes(), filter, found, &collider);
}

}  // namespace brambleton
