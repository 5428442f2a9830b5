#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/internal/body_state.h"
#include "engine/physics/internal/collider_state.h"
#include "engine/physics/internal/seam_filter.h"

namespace brambleton {

/// One point at which two solid colliders touch.
struct SolidContact {
    ColliderState* first;  ///< The older of the two.
    ColliderState* second;
    Vec2 point;
    Vec2 normal;  ///< Toward the first.
};

/// The bodies and solid colliders, mirrored in Box2D.
class Solver : private b2ContactFilter {
public:
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    Solver();

    std::unique_ptr<BodyState> AddBody(Body& body);
    void RemoveBody(std::unique_ptr<BodyState> state);
    void NestingChanged() { nestingKnown = false; }
    /// Its object has another parent now.
    void Reparented(BodyState& body);
    void RemoveFixtures(ColliderState& state);

    /// Something about the body changed that the next solve must take in.
    void Stir(BodyState& body);

    /// Moves the bodies by one step. `changed` are the refreshed colliders that may differ from their fixtures.
    void Solve(std::span<ColliderState* const> changed);

    void ListContacts(std::vector<SolidContact>& contacts);

    /// One of the shapes that stand for a collider's shape in Box2D, in its body's space.
    struct Piece {
        bool round;
        b2CircleShape circle;
        b2PolygonShape polygon;

        const b2Shape& Shape() const { return round ? static_cast<const b2Shape&>(circle) : polygon; }
    };

    /// Each fixture's user data is its `ColliderState`.
    b2World& World() { return world; }

private:
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;
    void SortByNesting();
    /// Finds the place of each body that joined or was moved since the last solve, or has them all sorted anew.
    void CatchUpNesting();
    void MoveAmongNested(BodyState& body);
    void Renumber();
    void WakeStirred();
    void FitFixtures(ColliderState& state);

    SeamFilter seamFilter;
    b2World world;
    b2Body* ground;                   ///< Holds the colliders that have no body.
    std::vector<BodyState*> bodies;   ///< Parents first, then in the order of joining.
    std::vector<BodyState*> joined;   ///< Since the last solve, in order.
    BodyState* reparented = nullptr;  ///< The one body moved to another parent since the last solve, if only one.
    std::vector<BodyState*> awake;    ///< Those that the next solve walks, in the order of `bodies`.
    std::vector<BodyState*> stirred;
    bool nestingKnown = true;
    std::vector<ConvexShape> localShapes;
    std::vector<Piece> pieces;
};

}  // namespace brambleton
