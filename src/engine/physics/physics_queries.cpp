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

ConvexShape ShapeOf(const OrientedBox& box) {
    Vec2 right = Rotated({1, 0}, box.angle);
    return ConvexShape::Box({box.center, right, {-right.y, right.x}}, box.size);
}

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
        Vec2 heading = Normalized(direction);
        float length = std::clamp(distance, 0.0f, MaxCastDistance);
        Rect start = ExtentOf(shapes);
        Rect path = start.Union({start.min + heading * length, start.max + heading * length});
        Body* casterBody = caster ? caster->AttachedBody() : nullptr;

        PhysicsWorld::Get().CurrentIndex().ForEachNear(
            path, 0, KindsFor(filter), filter.layers, [&](ColliderState& target) {
                if (!Accepts(filter, target) || PassesBeside(start, heading, target.extent)) return;
                if (&target.collider == caster || (casterBody && target.body.Get() == casterBody)) return;
                if (std::optional<CastHit> hit = Sweep(shapes, heading, length, target.shapes)) {
                    hit->collider = &target.collider;
                    hit->center = origin + heading * hit->distance;
                    receive(*hit);
                }
            });
    }

    /// The box around a long slanting path holds much that is nowhere near it.
    static bool PassesBeside(const Rect& start, Vec2 heading, const Rect& target) {
        float reach = glm::length(start.Size() + target.Size()) / 2 + RestingGap;
        return std::abs(Cross(heading, target.Center() - start.Center())) > reach;
    }
};

Cast CastOf(Collider& collider, Vec2 direction, float distance, QueryFilter filter) {
    ColliderState& state = ColliderState::Of(collider);
    return {state.CurrentShapes(), state.Space().origin, direction, distance, filter, &collider};
}

int FindOverlaps(Shapes shapes, QueryFilter filter, std::vector<Ref<Collider>>& found, const Collider* own = nullptr) {
    float solidMargin = own && !own->IsTrigger() ? RestingGap : 0;
    found.clear();
    PhysicsWorld::Get().CurrentIndex().ForEachNear(
        ExtentOf(shapes), solidMargin, KindsFor(filter), filter.layers, [&](ColliderState& other) {
            if (&other.collider == own || !Accepts(filter, other)) return;
            if (Overlap(shapes, other.shapes, other.trigger ? 0 : solidMargin)) found.emplace_back(&other.collider);
        });
    std::ranges::sort(found, {}, [](const Ref<Collider>& collider) { return collider->Serial(); });
    return static_cast<int>(found.size());
}

}  // namespace

std::optional<CastHit> Physics::CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    const ConvexShape point[] = {ConvexShape::Circle(origin, 0)};
    return Cast{point, origin, direction, distance, filter}.First();
}

int Physics::CastRay(Vec2 origin, Vec2 direction, float distance, QueryFilter filter, std::vector<CastHit>& hits) {
    const ConvexShape point[] = {ConvexShape::Circle(origin, 0)};
    return Cast{point, origin, direction, distance, filter}.All(hits);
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
    const ConvexShape circle[] = {ConvexShape::Circle(center, std::abs(radius))};
    return FindOverlaps(circle, filter, found);
}

int Physics::OverlapBox(const OrientedBox& box, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    const ConvexShape shape[] = {ShapeOf(box)};
    return FindOverlaps(shape, filter, found);
}

int Physics::OverlapCollider(Collider& collider, QueryFilter filter, std::vector<Ref<Collider>>& found) {
    return FindOverlaps(ColliderState::Of(collider).CurrentShapes(), filter, found, &collider);
}

}  // namespace brambleton
