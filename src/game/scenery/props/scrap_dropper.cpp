#include "game/scenery/props/scrap_dropper.h"

namespace brambleton {
namespace {

/// The growth of the speed in each frame.
constexpr float Acceleration = 1.01f;
constexpr float TumbleSpeed = 30;  ///< Degrees a second.

}  // namespace

REGISTER_COMPONENT(ScrapDropper);

void ScrapDropper::Describe(Fields& fields) {
    fields.Optional("fallSpeed", fallSpeed);
}

void ScrapDropper::OnCreate() {
    origin = GetObject().Position();
}

void ScrapDropper::OnUpdate() {
    Object& object = GetObject();
    object.SetPosition(object.Position() - Vec3(0, fallSpeed * Time::Delta(), 0));
    fallSpeed *= Acceleration;
    object.SetLocalRotation(object.LocalRotation() * FromAngle(TumbleSpeed * Time::Delta()));
    // Its speed grows without end: one that no killer took would soon stand beyond where numbers reach.
    if (glm::distance(object.Position(), origin) > MaxTravel) object.Destroy();
}

}  // namespace brambleton
