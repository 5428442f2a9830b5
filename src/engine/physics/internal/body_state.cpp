/*
 * Carries motion between a body and its Box2D twin around each solve. Placing copies the object's
 * pose to the twin, launching turns velocities, targets and the parent's motion into the twin's
 * velocity, and landing writes the outcome back. The steps share the pose noted at placing, and
 * launching measures its travel from there, so placing has to come first. Targets last for one
 * solve.
 */
#include "engine/physics/internal/body_state.h"

#include <box2d/box2d.h>

#include <cstring>

#include "engine/physics/internal/box2d_math.h"
#include "engine/physics/internal/convex_shape.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

constexpr float Step = Time::StepLength;
constexpr float AngleTolerance = 0.001f;  ///< Degrees.
constexpr float MinMass = 0.0001f;

b2Body& CreateTwin(b2World& world) {
    b2BodyDef definition;
    return *world.CreateBody(&definition);
}

b2BodyType TwinType(BodyKind kind) {
    if (kind == BodyKind::Dynamic) return b2_dynamicBody;
    return kind == BodyKind::Kinematic ? b2_kinematicBody : b2_staticBody;
}

/// That of the box about the origin that holds all the fixtures.
float InertiaPerMass(const b2Body& twin) {
    // Starting above 0 keeps the inertia above 0 for a twin without fixtures.
    Vec2 reach(b2_linearSlop);
    for (const b2Fixture* fixture = twin.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, b2Transform({0, 0}, b2Rot(0)), 0);
        // The farther side counts: a box from -1 to 3 has a reach of 3.
        reach = glm::max(reach, glm::max(-FromBox2D(box.lowerBound), FromBox2D(box.upperBound)));
    }
    // A box with half sides a and b has (a * a + b * b) / 3, so 1 and 1 give 2/3.
    return glm::dot(reach, reach) / 3;
}

}  // namespace

BodyState::BodyState(Body& body, b2Body& ground) : body(body), ground(ground), twin(CreateTwin(*ground.GetWorld())) {}

BodyState::~BodyState() {
    // Box2D destroys the joints of a body along with it, so an axis lock needs no release of its
    // own.
    ground.GetWorld()->DestroyBody(&twin);
}

Body* BodyState::Nearest(const Object* object) {
    for (; object; object = object->Parent()) {
        Body* found = object->Find<Body>();
        // On an active object the body must have its state already; on an inactive one being
        // enabled is enough.
        if (found && found->IsEnabled() && (found->state || !object->IsActive())) return found;
    }
    return nullptr;
}

void BodyState::FindParent() {
    Body* above = Nearest(body.GetObject().Parent());
    // Null also when the body found is on an inactive object and has no state.
    parent = above ? above->state.get() : nullptr;
}

bool BodyState::MayCarry() const {
    const Object& object = body.GetObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).FindInChildren<Body>(Inactive::Include)) return true;
    }
    return false;
}

void BodyState::Place() {
    if (body.kind != kind) {
        kind = body.kind;
        const b2BodyType type = TwinType(kind);
        // Only the launch of a dynamic body makes locks, so a twin that turns kinematic is left
        // without any.
        ReleaseAxisLocks();
        twin.SetType(type);
        twin.SetSleepingAllowed(type != b2_dynamicBody);  // Nothing would wake it when its support is taken away.
    }

    const Object& object = body.GetObject();
    // A position that is not finite never reaches the twin, and as the version is not noted, the
    // next placing looks again.
    if (placedVersion == object.PoseVersion() || !IsFinite(object.Position2D())) return;
    position = object.Position2D();
    // Working out an angle from a turn costs more than the rest of the placing, and most bodies placed by hand, as
    // the cars of a wheel, only go along; the same bits give the same angle.
    const Quat rotation = object.Rotation();
    if (!placedRotation || std::memcmp(&*placedRotation, &rotation, sizeof rotation) != 0) {
        angle = object.Angle();
        placedRotation = rotation;
    }
    placedVersion = object.PoseVersion();

    // An object that landed where the solver put it has its twin in place already, so the twin and
    // its joint are left alone.
    bool inPlace = glm::distance(position, FromBox2D(twin.GetPosition())) <= ConvexShape::Tolerance &&
                   std::abs(DeltaAngle(angle, twin.GetAngle() * RadiansToDegrees)) <= AngleTolerance;
    if (inPlace) return;
    twin.SetTransform(ToBox2D(position), angle * DegreesToRadians);
    // A lock is anchored where the twin stood when it was made, so a moved twin needs a new one.
    ReleaseAxisLocks();
}

void BodyState::Launch() {
    // Cleared for static bodies too, as a nested kinematic body adds its parent's travel and turn.
    travel = {};
    turn = 0;
    if (kind == BodyKind::Static) return;  // Most bodies of a level; nothing of their motion reaches the solver.
    RejectBadMotion();
    if (kind == BodyKind::Kinematic) LaunchKinematic();
    if (kind == BodyKind::Dynamic) LaunchDynamic();
}

bool BodyState::Resting() const {
    if (kind != body.kind || kind == BodyKind::Dynamic) return false;
    // Travel left from the last launch keeps the body from resting until another launch has set
    // the twin's velocity back to 0.
    if (travel != Vec2() || turn != 0 || targetPosition || targetAngle) return false;
    // A gravity scale that is not finite counts as motion, so that a kinematic body is still
    // launched and the value rejected.
    const bool moves = body.velocity != Vec2() || body.angularVelocity != 0 || !std::isfinite(body.gravityScale);
    if (kind == BodyKind::Kinematic && moves) return false;
    return placedVersion == body.GetObject().PoseVersion();
}

void BodyState::RejectBadMotion() {
    // One sum tests them all, since a NaN or an infinity in any term leaves it not finite.
    float turning = body.angularVelocity + targetAngle.value_or(0) + body.gravityScale;
    if (IsFinite(body.velocity + targetPosition.value_or(Vec2()) + turning)) return;

    Log::Error("The body on {} was given a motion that is not finite", body.GetObject().Path());
    body.velocity = {};
    body.angularVelocity = 0;
    if (!std::isfinite(body.gravityScale)) body.gravityScale = 0;
    targetPosition.reset();
    targetAngle.reset();
}

void BodyState::LaunchKinematic() {
    // Landing moves a kinematic object by its targets alone, so a velocity is made into one.
    if (!targetPosition && body.velocity != Vec2()) targetPosition = position + body.velocity * Step;
    if (!targetAngle && body.angularVelocity != 0) targetAngle = angle + body.angularVelocity * Step;
    if (targetPosition) travel = *targetPosition - position;
    if (targetAngle) turn = DeltaAngle(angle, *targetAngle);

    if (parent) {
        // The arm runs from the parent's old place to the child's own goal. With an arm of (1, 0),
        // a parent's half turn adds (-2, 0) to the travel.
        Vec2 arm = position + travel - parent->position;
        travel += parent->travel + (parent->turn != 0 ? Rotated(arm, parent->turn) - arm : Vec2());
        turn += parent->turn;
    }
    twin.SetLinearVelocity(ToBox2D(travel / Step));
    twin.SetAngularVelocity(turn * DegreesToRadians / Step);
}

void BodyState::LaunchDynamic() {
    twin.SetFixedRotation(body.lockRotation);
    twin.SetBullet(body.continuous);
    // Gravity and drag would alter the velocity that is to reach the target in one step.
    twin.SetGravityScale(targetPosition ? 0 : body.gravityScale);
    twin.SetLinearDamping(targetPosition ? 0 : body.drag);
    twin.SetAngularDamping(targetAngle ? 0 : body.angularDrag);
    // Has to follow SetFixedRotation, which on a change makes Box2D work out the mass anew from
    // the fixtures.
    ApplyMass();
    ApplyAxisLocks();

    float spin = targetAngle ? DeltaAngle(angle, *targetAngle) / Step : body.angularVelocity;
    twin.SetLinearVelocity(ToBox2D(targetPosition ? (*targetPosition - position) / Step : body.velocity));
    twin.SetAngularVelocity(body.lockRotation ? 0 : spin * DegreesToRadians);
}

void BodyState::ApplyMass() {
    // Box2D takes a mass of 0 as 1, so a floor is kept.
    float mass = std::max(MinMass, body.mass);
    b2MassData data{mass, {0, 0}, body.lockRotation ? 0 : mass * InertiaPerMass(twin)};
    twin.SetMassData(&data);
}

void BodyState::ApplyAxisLocks() {
    glm::bvec2 wanted(body.lockX, body.lockY);
    if (wanted == lockedAxes) return;
    ReleaseAxisLocks();
    lockedAxes = wanted;

    auto hold = [&](b2JointDef& joint) {
        // Otherwise the joint would stop the twin from colliding with the ground body.
        joint.collideConnected = true;
        axisLock = ground.GetWorld()->CreateJoint(&joint);
    };
    if (body.lockX && body.lockY) {
        b2RevoluteJointDef pin;
        pin.Initialize(&ground, &twin, twin.GetPosition());
        hold(pin);
    } else if (body.lockX || body.lockY) {
        b2WheelJointDef rail;
        // The axis given is the free one: with x locked, the twin slides along y and can still
        // turn.
        rail.Initialize(&ground, &twin, twin.GetPosition(), body.lockX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        hold(rail);
    }
}

void BodyState::ReleaseAxisLocks() {
    if (axisLock) ground.GetWorld()->DestroyJoint(std::exchange(axisLock, nullptr));
    // Makes the next launch build the joint anew if a lock is still wanted.
    lockedAxes = glm::bvec2(false);
}

void BodyState::Land() {
    if (kind == BodyKind::Dynamic) LandDynamic();
    if (kind == BodyKind::Kinematic) {
        // The target leaves out the parent's share, which the twin's own position would include.
        if (targetPosition) body.SetPosition(*targetPosition);
        if (targetAngle) body.SetAngle(*targetAngle);
    }
    targetPosition.reset();
    targetAngle.reset();
}

void BodyState::LandDynamic() {
    // The velocity toward a target served this solve only, so the body keeps its own.
    if (!targetPosition) body.velocity = FromBox2D(twin.GetLinearVelocity());
    if (!targetAngle) body.angularVelocity = twin.GetAngularVelocity() * RadiansToDegrees;

    Vec2 newPosition = FromBox2D(twin.GetPosition());
    float newAngle = twin.GetAngle() * RadiansToDegrees;
    if (newPosition != position) body.SetPosition(newPosition);
    // The tolerance absorbs what rounding between degrees and radians adds.
    if (!body.lockRotation && std::abs(DeltaAngle(angle, newAngle)) > AngleTolerance) body.SetAngle(newAngle);
}

}  // namespace brambleton
