#include "engine/physics/internal/seam_filter.h"

#include <box2d/box2d.h>

#include <optional>

namespace brambleton {
namespace {

constexpr float MaxKerbHeight = 0.02f;

/// Cosines above which two normals count as one. A seam meets a polygon head on, but a circle at the slightest slant.
constexpr float SameForPolygon = 0.9f;
constexpr float SameForCircle = 0.999999f;

/// How far a fixture, without its skin, reaches along a direction.
float Reach(const b2Fixture& fixture, b2Vec2 direction) {
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    if (fixture.GetType() == b2Shape::e_circle) {
        auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
        return b2Dot(b2Mul(pose, circle.m_p), direction) + circle.m_radius;
    }
    auto& polygon = static_cast<const b2PolygonShape&>(*fixture.GetShape());
    float reach = -b2_maxFloat;
    for (int i = 0; i < polygon.m_count; ++i) {
        reach = std::max(reach, b2Dot(b2Mul(pose, polygon.m_vertices[i]), direction));
    }
    return reach;
}

float Intrusion(const b2Fixture& obstacle, const b2Fixture& mover, b2Vec2 normal) {
    return Reach(obstacle, normal) + Reach(mover, -normal);
}

/// Empty if the shapes are apart. Worked out afresh, because the world may not have got to this contact yet.
std::optional<b2Vec2> NormalToward(const b2Body& body, b2Contact& contact) {
    const b2Fixture& a = *contact.GetFixtureA();
    const b2Fixture& b = *contact.GetFixtureB();
    const b2Transform& poseA = a.GetBody()->GetTransform();
    const b2Transform& poseB = b.GetBody()->GetTransform();
    b2Manifold manifold;
    contact.Evaluate(&manifold, poseA, poseB);
    if (manifold.pointCount == 0) return std::nullopt;

    b2WorldManifold inWorld;
    inWorld.Initialize(&manifold, poseA, a.GetShape()->m_radius, poseB, b.GetShape()->m_radius);
    return b.GetBody() == &body ? inWorld.normal : -inWorld.normal;
}

bool OnlySkims(const b2Fixture& mover, const b2Fixture& obstacle, b2Vec2 normal) {
    const b2Body& body = *mover.GetBody();
    if (body.GetType() != b2_dynamicBody) return false;

    float same = mover.GetType() == b2Shape::e_circle ? SameForCircle : SameForPolygon;
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact& contact = *edge->contact;
        std::optional<b2Vec2> up = NormalToward(body, contact);
        if (!up || b2Dot(*up, normal) > same) continue;

        // Of two contacts that each make the other look needless, one has to stay.
        const b2Fixture& support =
            *(contact.GetFixtureA()->GetBody() == &body ? contact.GetFixtureB() : contact.GetFixtureA());
        if (Intrusion(obstacle, mover, *up) < std::min(MaxKerbHeight, Intrusion(support, mover, normal))) return true;
    }
    return false;
}

}  // namespace

void SeamFilter::PreSolve(b2Contact* contact, const b2Manifold*) {
    const b2Fixture& a = *contact->GetFixtureA();
    const b2Fixture& b = *contact->GetFixtureB();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    if (OnlySkims(a, b, -manifold.normal) || OnlySkims(b, a, manifold.normal)) contact->SetEnabled(false);
}

}  // namespace brambleton
