#include "engine/physics/internal/convex_shape.h"

#include <box2d/b2_distance.h>

#include <limits>

#include "engine/physics/internal/box2d_math.h"

namespace brambleton {
namespace {

constexpr float Tolerance = ConvexShape::Tolerance;
/// Of a point's distance inside a core, for each unit of its coordinates.
constexpr float DeepPointRounding = 1e-5f;
/// How far from the origin a core may reach for that test.
constexpr float DeepPointReach = 1e6f;

/// Zero for an edge without length.
Vec2 OutwardNormal(Vec2 edge) {
    return Normalized(Vec2(edge.y, -edge.x));
}

b2DistanceOutput CoreDistance(const ConvexShape& first, const ConvexShape& second) {
    b2Vec2 corners[2][ConvexShape::MaxCorners];
    std::ranges::transform(first.Corners(), corners[0], ToBox2D);
    std::ranges::transform(second.Corners(), corners[1], ToBox2D);

    b2DistanceInput input;
    input.proxyA.Set(corners[0], first.count, 0);
    input.proxyB.Set(corners[1], second.count, 0);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;

    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

/// Whether `point` lies inside a core of three corners or more, at least `depth` from each of its edges.
[[gnu::always_inline]] inline bool HoldsDeep(const ConvexShape& core, Vec2 point, float depth) {
    if (core.count < 3) return false;
    for (int i = 0; i < core.count; ++i) {
        Vec2 edge = core.Edge(i);
        float inward = Cross(edge, point - core.corners[i]);
        if (!(inward > 0 && inward * inward >= depth * depth * glm::dot(edge, edge))) return false;
    }
    return true;
}

/// Whether a point of the two cores lies well inside both: the middle of where their bounds meet, or a corner of
/// either, which belongs to its own core, inside the other where that has three corners or more. Then the origin lies
/// deep inside the difference of the two cores, where the distance routine can only end on a triangle about it or on a
/// gap within its own rounding of zero. False says nothing.
[[gnu::always_inline]] inline bool CoresShareDeepPoint(const ConvexShape& a, const ConvexShape& b) {
    if (a.count < 3 && b.count < 3) return false;
    Vec2 lowA = a.corners[0], highA = a.corners[0], lowB = b.corners[0], highB = b.corners[0];
    for (int i = 1; i < a.count; ++i) {
        lowA = glm::min(lowA, a.corners[i]);
        highA = glm::max(highA, a.corners[i]);
    }
    for (int i = 1; i < b.count; ++i) {
        lowB = glm::min(lowB, b.corners[i]);
        highB = glm::max(highB, b.corners[i]);
    }
    // Beyond the reach of any level, products of corners could leave the range of a float.
    const Vec2 reach = glm::max(glm::max(glm::abs(lowA), glm::abs(highA)), glm::max(glm::abs(lowB), glm::abs(highB)));
    if (!(reach.x < DeepPointReach && reach.y < DeepPointReach)) return false;
    // Well above the rounding of a cross product of corners this far from the origin.
    auto holdsDeep = [](const ConvexShape& core, Vec2 point) {
        return HoldsDeep(core, point, Tolerance + DeepPointRounding * (std::abs(point.x) + std::abs(point.y)));
    };
    if (a.count >= 3 && b.count >= 3) {
        const Vec2 low = glm::max(lowA, lowB);
        const Vec2 high = glm::min(highA, highB);
        if (!(low.x < high.x && low.y < high.y)) return false;
        const Vec2 middle = (low + high) / 2.0f;
        if (holdsDeep(a, middle) && holdsDeep(b, middle)) return true;
    }
    // Boxes that cross at an angle, and points and segments, rarely hold the middle of their bounds in common.
    auto anyCornerIn = [&](const ConvexShape& from, const ConvexShape& core) {
        return core.count >= 3 &&
               std::ranges::any_of(from.Corners(), [&](Vec2 corner) { return holdsDeep(core, corner); });
    };
    return anyCornerIn(a, b) || anyCornerIn(b, a);
}

/// Whether a point of a core, the nearest to `center` on one of its edges, lies within `reach` of it by more than the
/// rounding of that nearest point and of the distance routine. The point lies on the core, so the routine's gap between
/// the core and a point at `center` is then within `reach` too. False says nothing.
[[gnu::always_inline]] inline bool NearerThan(const ConvexShape& core, Vec2 center, float reach) {
    // Each point within the reach of a level, which also leaves out any that is not a number.
    auto inReach = [](Vec2 point) { return std::abs(point.x) < DeepPointReach && std::abs(point.y) < DeepPointReach; };
    if (core.count < 1 || !inReach(center)) return false;
    Vec2 magnitude = glm::abs(center);
    for (Vec2 corner : core.Corners()) {
        if (!inReach(corner)) return false;
        magnitude = glm::max(magnitude, glm::abs(corner));
    }
    const float within = reach - Tolerance - DeepPointRounding * (magnitude.x + magnitude.y);
    if (!(within > 0)) return false;
    for (int i = 0; i < core.count; ++i) {
        const Vec2 edge = core.Edge(i);
        const float length = glm::dot(edge, edge);
        const float along = length > 0 ? std::clamp(glm::dot(center - core.corners[i], edge) / length, 0.0f, 1.0f) : 0;
        const Vec2 apart = center - (core.corners[i] + edge * along);
        if (glm::dot(apart, apart) < within * within) return true;
    }
    return false;
}

/// The face of one core through which the other gets out soonest; without a normal if the core is a point.
Separation ShallowestFace(const ConvexShape& own, const ConvexShape& other) {
    Separation best{.distance = std::numeric_limits<float>::lowest()};
    for (int i = 0; i < own.count; ++i) {
        Vec2 normal = OutwardNormal(own.Edge(i));
        if (normal == Vec2()) continue;
        Vec2 deepest = std::ranges::min(other.Corners(), {}, [&](Vec2 corner) { return glm::dot(corner, normal); });
        float distance = glm::dot(deepest - own.corners[i], normal);
        if (distance > best.distance) best = {deepest - normal * distance, deepest, normal, distance};
    }
    return best;
}

Separation SeparateCores(const ConvexShape& own, const ConvexShape& other) {
    b2DistanceOutput gap = CoreDistance(own, other);
    Vec2 ownPoint = FromBox2D(gap.pointA);
    Vec2 otherPoint = FromBox2D(gap.pointB);
    if (gap.distance > Tolerance) return {ownPoint, otherPoint, (otherPoint - ownPoint) / gap.distance, gap.distance};

    Separation forward = ShallowestFace(own, other);
    Separation back = ShallowestFace(other, own);
    if (back.distance > forward.distance) return {back.otherPoint, back.ownPoint, -back.normal, back.distance};
    return forward.normal == Vec2() ? Separation{ownPoint, otherPoint, {0, 1}, 0} : forward;
}

/// The first moment at which a corner of one core comes within a radius of another core.
struct Impact {
    float distance;
    Vec2 corner;  ///< Where that corner started.
    Vec2 normal;  ///< Out of the other core.
    bool found = false;

    void Offer(float at, Vec2 from, Vec2 facing) {
        if (at >= 0 && (found ? at < distance : at <= distance)) *this = {at, from, facing, true};
    }
};

void SweepCornerAtFaces(Vec2 from, Vec2 direction, const ConvexShape& target, float radius, Impact& impact) {
    for (int i = 0; i < target.count; ++i) {
        Vec2 edge = target.Edge(i);
        Vec2 normal = OutwardNormal(edge);
        float approach = -glm::dot(direction, normal);
        if (approach <= 0) continue;

        Vec2 start = from - target.corners[i];
        float at = (glm::dot(start, normal) - radius) / approach;
        float length = glm::length(edge);
        float along = glm::dot(start + direction * at, edge) / length;
        if (along >= -Tolerance && along <= length + Tolerance) impact.Offer(at, from, normal);
    }
}

void SweepCornerAtCorners(Vec2 from, Vec2 direction, const ConvexShape& target, float radius, Impact& impact) {
    for (Vec2 corner : target.Corners()) {
        float aside = Cross(direction, corner - from);
        if (std::abs(aside) > radius) continue;
        float at = glm::dot(corner - from, direction) - std::sqrt(radius * radius - aside * aside);
        impact.Offer(at, from, (from + direction * at - corner) / radius);
    }
}

/// Whether two cores stand so far apart along an axis that no rounding in the distance routine could bring them
/// within `reach` of each other. Most of what a cast meets near its path is that far from where it starts, and the
/// routine costs far more than this look at the corners. Shapes with a corner that is not a finite number are never
/// clearly apart, so that they meet the routine as before. Overlap tests do not ask it: the pairs that reach them
/// nearly always touch.
bool CoresClearlyApart(const ConvexShape& first, const ConvexShape& second, float reach) {
    constexpr float RoundingPerUnit = 1e-5f;
    Rect cores[2];
    Vec2 sum{};
    for (int i = 0; i < 2; ++i) {
        const ConvexShape& shape = i == 0 ? first : second;
        cores[i] = {shape.corners[0], shape.corners[0]};
        for (Vec2 corner : shape.Corners()) {
            cores[i] = {glm::min(cores[i].min, corner), glm::max(cores[i].max, corner)};
            sum += corner;
        }
    }
    if (!IsFinite(sum)) return false;
    const Vec2 gap = glm::max(cores[1].min - cores[0].max, cores[0].min - cores[1].max);
    const Vec2 magnitude = glm::max(glm::max(glm::abs(cores[0].min), glm::abs(cores[0].max)),
                                    glm::max(glm::abs(cores[1].min), glm::abs(cores[1].max)));
    const float limit = reach + Tolerance + RoundingPerUnit * (1 + std::max(magnitude.x, magnitude.y));
    return gap.x > limit || gap.y > limit;
}

std::optional<CastHit> SweepPiece(const ConvexShape& moving, Vec2 direction, float distance,
                                  const ConvexShape& target) {
    float radius = moving.radius + target.radius;
    if (!CoresClearlyApart(moving, target, radius)) {
        if (b2DistanceOutput gap = CoreDistance(moving, target); gap.distance <= radius + Tolerance) {
            return CastHit{.point = MoveTowards(FromBox2D(gap.pointB), FromBox2D(gap.pointA), target.radius),
                           .normal = -direction};
        }
    }

    Impact forward{distance};
    for (Vec2 corner : moving.Corners()) {
        SweepCornerAtFaces(corner, direction, target, radius, forward);
        if (radius > 0 && direction != Vec2()) SweepCornerAtCorners(corner, direction, target, radius, forward);
    }
    Impact back{forward.distance};
    for (Vec2 corner : target.Corners()) SweepCornerAtFaces(corner, -direction, moving, radius, back);

    if (back.found && (!forward.found || back.distance < forward.distance - Tolerance)) {
        return CastHit{
            .point = back.corner - back.normal * target.radius, .normal = -back.normal, .distance = back.distance};
    }
    if (!forward.found) return std::nullopt;
    return CastHit{.point = forward.corner + direction * forward.distance - forward.normal * moving.radius,
                   .normal = forward.normal,
                   .distance = forward.distance};
}

}  // namespace

ConvexShape ConvexShape::Circle(Vec2 center, float radius) {
    return {.count = 1, .radius = radius, .corners = {center}};
}

ConvexShape ConvexShape::Capsule(Vec2 from, Vec2 to, float radius) {
    return glm::distance(from, to) > Tolerance ? ConvexShape{.count = 2, .radius = radius, .corners = {from, to}}
                                               : Circle(from, radius);
}

std::vector<Vec2> ConvexShape::Outline() const {
    if (count > 2) return {corners.begin(), corners.begin() + count};

    constexpr int SegmentsPerEnd = 16;
    Vec2 side = (count == 2 ? OutwardNormal(Edge(0)) : Vec2(1, 0)) * radius;
    std::vector<Vec2> points;
    for (Vec2 end : {corners[count - 1], corners[0]}) {
        for (int i = 0; i <= SegmentsPerEnd; ++i) points.push_back(end + Rotated(side, 180.0f * i / SegmentsPerEnd));
        side = -side;
    }
    return points;
}

float CoreGap(const ConvexShape& first, const ConvexShape& second) {
    return CoreDistance(first, second).distance;
}

bool Overlap(Shapes first, Shapes second, float margin) {
    for (const ConvexShape& a : first) {
        for (const ConvexShape& b : second) {
            // Cores that share a point well inside both are at distance zero, however the distance routine rounds.
            const float reach = a.radius + b.radius + margin;
            if (reach >= 0 && CoresShareDeepPoint(a, b)) return true;
            // A circle whose middle lies outside the other's core, but well within reach of it.
            if (a.count == 1 && NearerThan(b, a.corners[0], reach)) return true;
            if (b.count == 1 && NearerThan(a, b.corners[0], reach)) return true;
            if (CoreDistance(a, b).distance <= reach + Tolerance) return true;
        }
    }
    return false;
}

Separation Separate(Shapes own, Shapes other) {
    Separation least{.distance = std::numeric_limits<float>::max()};
    for (const ConvexShape& a : own) {
        for (const ConvexShape& b : other) {
            auto [ownPoint, otherPoint, normal, distance] = SeparateCores(a, b);
            distance -= a.radius + b.radius;
            if (distance < least.distance) {
                least = {ownPoint + normal * a.radius, otherPoint - normal * b.radius, normal, distance};
            }
        }
    }
    return least;
}

std::optional<CastHit> Sweep(Shapes moving, Vec2 direction, float distance, Shapes target) {
    std::optional<CastHit> nearest;
    for (const ConvexShape& a : moving) {
        for (const ConvexShape& b : target) {
            if (auto hit = SweepPiece(a, direction, nearest ? nearest->distance : distance, b)) nearest = hit;
        }
    }
    return nearest;
}

}  // namespace brambleton
