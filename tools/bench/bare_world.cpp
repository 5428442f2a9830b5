#include "bare_world.h"

#include <box2d/box2d.h>

#include <unordered_map>

#include "engine/physics/internal/physics_world.h"

namespace brambleton {
namespace {

ColliderState& OwnerOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderState*>(fixture.GetUserData().pointer);
}

/// The game's own rule, so that the bare world solves the same contacts and no more.
class SameMeetings : public b2ContactFilter {
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override { return OwnerOf(*first).Meets(OwnerOf(*second)); }
};

/// The game never copies a body: it sets its twins up from their components, a setting at a time as each changes, so
/// there is no set-up of its own to share. A copy of a live twin can only read every setting back.
b2Body* CopyBody(b2World& world, b2Body& body) {
    b2BodyDef definition;
    definition.type = body.GetType();
    definition.position = body.GetPosition();
    definition.angle = body.GetAngle();
    definition.linearVelocity = body.GetLinearVelocity();
    definition.angularVelocity = body.GetAngularVelocity();
    definition.linearDamping = body.GetLinearDamping();
    definition.angularDamping = body.GetAngularDamping();
    definition.allowSleep = body.IsSleepingAllowed();
    definition.awake = body.IsAwake();
    definition.fixedRotation = body.IsFixedRotation();
    definition.bullet = body.IsBullet();
    definition.enabled = body.IsEnabled();
    definition.gravityScale = body.GetGravityScale();
    b2Body* copy = world.CreateBody(&definition);

    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef fixtureDefinition;
        fixtureDefinition.shape = fixture->GetShape();
        fixtureDefinition.friction = fixture->GetFriction();
        fixtureDefinition.restitution = fixture->GetRestitution();
        fixtureDefinition.restitutionThreshold = fixture->GetRestitutionThreshold();
        fixtureDefinition.density = fixture->GetDensity();
        fixtureDefinition.isSensor = fixture->IsSensor();
        fixtureDefinition.filter = fixture->GetFilterData();
        fixtureDefinition.userData = fixture->GetUserData();
        copy->CreateFixture(&fixtureDefinition);
    }
    if (body.GetType() == b2_dynamicBody) {
        b2MassData mass;
        body.GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return copy;
}

/// The game only ever pins a body to the ground, or keeps it on a rail.
void CopyJoint(b2World& world, b2Joint& joint, const std::unordered_map<b2Body*, b2Body*>& copies) {
    b2Body* first = copies.at(joint.GetBodyA());
    b2Body* second = copies.at(joint.GetBodyB());
    if (joint.GetType() == e_revoluteJoint) {
        auto& pin = static_cast<b2RevoluteJoint&>(joint);
        b2RevoluteJointDef definition;
        definition.Initialize(first, second, pin.GetAnchorB());
        definition.collideConnected = pin.GetCollideConnected();
        world.CreateJoint(&definition);
    } else if (joint.GetType() == e_wheelJoint) {
        auto& rail = static_cast<b2WheelJoint&>(joint);
        b2WheelJointDef definition;
        definition.Initialize(first, second, rail.GetAnchorB(), first->GetWorldVector(rail.GetLocalAxisA()));
        definition.collideConnected = rail.GetCollideConnected();
        world.CreateJoint(&definition);
    }
}

}  // namespace

BareWorld::BareWorld() : filter(std::make_unique<SameMeetings>()) {}
BareWorld::~BareWorld() = default;

void BareWorld::CopyGame() {
    b2World& game = PhysicsWorld::Get().solver.World();
    world.reset();
    world = std::make_unique<b2World>(game.GetGravity());
    world->SetContactFilter(filter.get());
    world->SetAutoClearForces(game.GetAutoClearForces());

    std::unordered_map<b2Body*, b2Body*> copies;
    for (b2Body* body = game.GetBodyList(); body; body = body->GetNext()) copies[body] = CopyBody(*world, *body);
    for (b2Joint* joint = game.GetJointList(); joint; joint = joint->GetNext()) CopyJoint(*world, *joint, copies);
}

void BareWorld::Step() {
    world->Step(Time::StepLength, Solver::VelocityIterations, Solver::PositionIterations);
}

}  // namespace brambleton
