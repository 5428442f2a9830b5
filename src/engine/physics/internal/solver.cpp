#include "engine/physics/internal/solver.h"

#include <box2d/box2d.h>

#include "engine/physics/internal/box2d_math.h"
#include "engine/physics/physics.h"
#include "engine/system/prefetch.h"

namespace brambleton {
namespace {

/// A collider that rides on its body seems to shift by this much, through rounding alone.
constexpr float FitTolerance = 0.001f;

/// Calls `action(BodyState&)` for each, fetching those a few places on ahead.
template <class Action>
void ForEachAhead(std::span<BodyState* const> bodies, Action action) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i + PrefetchDistance < bodies.size()) PrefetchWhole(bodies[i + PrefetchDistance]);
        if (i + PrefetchDistance / 2 < bodies.size()) bodies[i + PrefetchDistance / 2]->FetchAhead();
        action(*bodies[i]);
    }
}

ColliderState& OwnerOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderState*>(fixture.GetUserData().pointer);
}

ConvexShape InSpaceOf(const b2Body& host, const ConvexShape& from) {
    ConvexShape shape = from;
    for (int i = 0; i < shape.count; ++i) shape.corners[i] = FromBox2D(host.GetLocalPoint(ToBox2D(shape.corners[i])));
    return shape;
}

/// Whether a shape in the world, carried into the host's space, lies within rounding of a fixture's shape there. Each
/// corner is carried only until one is found out of place.
bool FitsIn(const b2Body& host, const ConvexShape& shape, const ConvexShape& fixture) {
    if (shape.count != fixture.count || !(std::abs(shape.radius - fixture.radius) <= FitTolerance)) return false;
    for (int i = 0; i < shape.count; ++i) {
        const Vec2 local = FromBox2D(host.GetLocalPoint(ToBox2D(shape.corners[i])));
        if (!(std::abs(local.x - fixture.corners[i].x) + std::abs(local.y - fixture.corners[i].y) <= FitTolerance)) {
            return false;
        }
    }
    return true;
}

using Piece = Solver::Piece;

void AddCircle(std::vector<Piece>& pieces, Vec2 center, float radius) {
    if (radius <= ConvexShape::Tolerance) return;
    Piece& piece = pieces.emplace_back(Piece{.round = true});
    piece.circle.m_p = ToBox2D(center);
    piece.circle.m_radius = radius;
}

/// Filled in by hand, because `b2PolygonShape::Set` welds the corners of small shapes together and then fails.
void AddPolygon(std::vector<Piece>& pieces, const ConvexShape& shape) {
    b2PolygonShape polygon;
    polygon.m_count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        float length = glm::length(shape.Edge(i));
        if (length < ConvexShape::Tolerance) return;
        polygon.m_vertices[i] = ToBox2D(shape.corners[i]);
        polygon.m_normals[i] = b2Cross(ToBox2D(shape.Edge(i) / length), 1);
        polygon.m_centroid += ToBox2D(shape.corners[i] / static_cast<float>(shape.count));
    }
    pieces.push_back({.round = false, .polygon = polygon});
}

/// The box between the two ends, thinner by its skin so that it is flush with them.
ConvexShape ShaftOf(const ConvexShape& capsule) {
    Vec2 along = capsule.Edge(0);
    ShapeSpace space{capsule.corners[0] + along / 2.0f, along, Normalized(Vec2(-along.y, along.x))};
    return ConvexShape::Box(space, {1, 2 * std::max(capsule.radius - b2_polygonRadius, 0.0f)});
}

void AddPieces(std::vector<Piece>& pieces, const ConvexShape& shape) {
    if (shape.count > 2) return AddPolygon(pieces, shape);
    for (Vec2 center : shape.Corners()) AddCircle(pieces, center, shape.radius);
    if (shape.count == 2) AddPolygon(pieces, ShaftOf(shape));
}

void AddFixture(ColliderState& state, b2Body& host, const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.friction = std::max(state.collider.Friction(), 0.0f);
    definition.restitution = state.collider.Bounciness();
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&state);
    state.fixtures.push_back(host.CreateFixture(&definition));
}

/// Gives its fixtures the new pieces where each is of the same kind as the fixture in its place, and tells Box2D's
/// broad phase where they now reach, so that the contacts that they have carry on. False if they cannot.
bool Reshape(ColliderState& state, b2Body& host, const std::vector<Piece>& pieces) {
    if (pieces.size() != state.fixtures.size()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2Fixture& fixture = *state.fixtures[i];
        if (fixture.GetBody() != &host || (fixture.GetType() == b2Shape::e_circle) != pieces[i].round) return false;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        b2Fixture& fixture = *state.fixtures[i];
        if (pieces[i].round) {
            *static_cast<b2CircleShape*>(fixture.GetShape()) = pieces[i].circle;
        } else {
            *static_cast<b2PolygonShape*>(fixture.GetShape()) = pieces[i].polygon;
        }
        fixture.SetFriction(std::max(state.collider.Friction(), 0.0f));
        fixture.SetRestitution(state.collider.Bounciness());
    }
    // Placing the body where it stands moves the proxies of its fixtures in the broad phase and nothing else.
    host.SetTransform(host.GetPosition(), host.GetAngle());
    return true;
}

}  // namespace

Solver::Solver() : world({0, 0}) {
    b2BodyDef definition;
    ground = world.CreateBody(&definition);
    world.SetContactFilter(this);
    world.SetContactListener(&seamFilter);
    world.SetAutoClearForces(false);
}

std::unique_ptr<BodyState> Solver::AddBody(Body& body) {
    auto state = std::make_unique<BodyState>(body, *ground);
    joined.push_back(state.get());
    stirred.push_back(state.get());
    return state;
}

void Solver::RemoveBody(std::unique_ptr<BodyState> state) {
    while (b2Fixture* fixture = state->Twin().GetFixtureList()) RemoveFixtures(OwnerOf(*fixture));
    BodyState* leaving = state.get();
    if (std::erase(joined, leaving) == 0) {
        // Those nested in it may be nested in another body now; the others keep their places.
        if (!leaving->nested.empty()) NestingChanged();
        if (nestingKnown && leaving->Parent()) std::erase(leaving->Parent()->nested, leaving);
        std::erase(bodies, leaving);
    }
    if (reparented == leaving) reparented = nullptr;
    std::erase(awake, leaving);
    std::erase(stirred, leaving);
}

void Solver::Reparented(BodyState& body) {
    if (std::ranges::find(joined, &body) != joined.end()) return;  // It finds its parent when it takes its place.
    // More than one, as when something above several bodies moves, may change one another's places.
    if (reparented && reparented != &body) NestingChanged();
    reparented = &body;
}

void Solver::RemoveFixtures(ColliderState& state) {
    for (b2Fixture* fixture : state.fixtures) fixture->GetBody()->DestroyFixture(fixture);
    state.fixtures.clear();
    state.fixtureShapes.clear();
}

void Solver::Stir(BodyState& body) {
    if (!std::exchange(body.awake, true)) stirred.push_back(&body);
}

void Solver::Solve(std::span<ColliderState* const> changed) {
    CatchUpNesting();
    WakeStirred();
    ForEachAhead(awake, [](BodyState& body) { body.Place(); });
    for (ColliderState* state : changed) FitFixtures(*state);
    if (bodies.empty()) return;

    ForEachAhead(awake, [](BodyState& body) { body.Launch(); });
    world.SetGravity(ToBox2D(Physics::Gravity()));
    world.Step(Time::StepLength, VelocityIterations, PositionIterations);
    for (size_t i = awake.size(); i-- > 0;) awake[i]->Land();
    std::erase_if(awake, [](BodyState* body) {
        if (!body->Resting()) return false;
        body->awake = false;
        return true;
    });
}

namespace {

/// Between two neighbours in the list after a renumbering, so that many can join between them before the next.
constexpr uint64_t OrderGap = uint64_t(1) << 32;

}  // namespace

void Solver::CatchUpNesting() {
    // A body that joins or moves with none nested in it changes nobody else's nesting, so it only needs its place, the
    // one that a stable sort of the whole list by depth would give it. One that carries others, as a piece with
    // bodies of its own does, has the whole list sorted anew.
    if (reparented && !reparented->nested.empty()) NestingChanged();
    if (nestingKnown && std::ranges::any_of(joined, &BodyState::MayCarry)) NestingChanged();
    if (!nestingKnown) {
        bodies.insert(bodies.end(), joined.begin(), joined.end());
        joined.clear();
        reparented = nullptr;
        return SortByNesting();
    }
    if (reparented) MoveAmongNested(*std::exchange(reparented, nullptr));
    // Joined last, so last of its depth.
    for (BodyState* body : joined) {
        body->FindParent();
        body->depth = body->Parent() ? body->Parent()->depth + 1 : 0;
        body->nested.clear();
        if (body->Parent()) body->Parent()->nested.push_back(body);
        auto place = std::ranges::upper_bound(bodies, body->depth, {}, &BodyState::depth);
        const uint64_t before = place == bodies.begin() ? 0 : (*std::prev(place))->order;
        const uint64_t after = place == bodies.end() ? before + 2 * OrderGap : (*place)->order;
        place = bodies.insert(place, body);
        if (after - before < 2) {
            Renumber();
        } else {
            body->order = before + (after - before) / 2;
        }
    }
    joined.clear();
}

void Solver::MoveAmongNested(BodyState& body) {
    if (body.Parent()) std::erase(body.Parent()->nested, &body);
    body.FindParent();
    body.depth = body.Parent() ? body.Parent()->depth + 1 : 0;
    if (body.Parent()) body.Parent()->nested.push_back(&body);

    // Among those of its new depth it keeps its place in the list, as a stable sort would.
    auto at = bodies.erase(std::ranges::find(bodies, &body));
    auto [first, last] = std::ranges::equal_range(bodies, body.depth, {}, &BodyState::depth);
    auto place = bodies.insert(std::clamp(at, first, last), &body);
    const uint64_t before = place == bodies.begin() ? 0 : (*std::prev(place))->order;
    const uint64_t after = std::next(place) == bodies.end() ? before + 2 * OrderGap : (*std::next(place))->order;
    if (after - before < 2) return Renumber();
    body.order = before + (after - before) / 2;
}

void Solver::SortByNesting() {
    for (BodyState* body : bodies) body->FindParent();
    for (BodyState* body : bodies) body->depth = body->Depth();
    std::ranges::stable_sort(bodies, {}, &BodyState::depth);
    for (BodyState* body : bodies) body->nested.clear();
    for (BodyState* body : bodies) {
        if (BodyState* parent = body->Parent()) parent->nested.push_back(body);
    }
    Renumber();
    nestingKnown = true;
}

void Solver::Renumber() {
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->order = (i + 1) * OrderGap;
}

void Solver::WakeStirred() {
    awake.insert(awake.end(), stirred.begin(), stirred.end());
    stirred.clear();
    // What a body carries moves with it, whether anything about it changed or not.
    for (size_t i = 0; i < awake.size(); ++i) {
        for (BodyState* child : awake[i]->nested) {
            if (!std::exchange(child->awake, true)) awake.push_back(child);
        }
    }
    if (!std::ranges::is_sorted(awake, {}, &BodyState::order)) std::ranges::sort(awake, {}, &BodyState::order);
}

void Solver::FitFixtures(ColliderState& state) {
    bool remake = std::exchange(state.remake, false);
    if (state.trigger || state.proxy == b2_nullNode) return RemoveFixtures(state);

    b2Body& host = state.body ? BodyState::Of(*state.body).Twin() : *ground;
    // Nearly every collider that moved went with its body, and its fixtures still fit.
    auto fits = [&](const ConvexShape& shape, const ConvexShape& fixture) { return FitsIn(host, shape, fixture); };
    if (!remake && std::ranges::equal(state.shapes, state.fixtureShapes, fits)) return;
    localShapes.clear();
    for (const ConvexShape& shape : state.shapes) localShapes.push_back(InSpaceOf(host, shape));

    pieces.clear();
    for (const ConvexShape& shape : localShapes) AddPieces(pieces, shape);
    // The ground holds every collider without a body, and placing it would move them all in the broad phase.
    if (remake || &host == ground || !Reshape(state, host, pieces)) {
        RemoveFixtures(state);
        for (const Piece& piece : pieces) AddFixture(state, host, piece.Shape());
    }
    state.fixtureShapes.assign(localShapes.begin(), localShapes.end());
}

bool Solver::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    return OwnerOf(*first).Meets(OwnerOf(*second));
}

void Solver::ListContacts(std::vector<SolidContact>& contacts) {
    contacts.clear();
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;

        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        ColliderState* first = &OwnerOf(*contact->GetFixtureA());
        ColliderState* second = &OwnerOf(*contact->GetFixtureB());
        Vec2 normal = -FromBox2D(manifold.normal);
        if (first->collider.Serial() > second->collider.Serial()) {
            std::swap(first, second);
            normal = -normal;
        }
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            contacts.push_back({first, second, FromBox2D(manifold.points[i]), normal});
        }
    }
}

}  // namespace brambleton
