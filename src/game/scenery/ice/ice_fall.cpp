/*
 * Lowers its object a little each frame, at a speed drawn in the constructor that Describe may
 * replace.
 */
#include "game/scenery/ice/ice_fall.h"

#include "engine/system/math/random.h"

namespace brambleton {
namespace {

constexpr float SlowestFall = 2;  ///< Units a second.
constexpr float FastestFall = 7;

}  // namespace

REGISTER_COMPONENT(IceFall);

IceFall::IceFall() : fallSpeed(Random().Range(SlowestFall, FastestFall)) {}

void IceFall::Describe(Fields& fields) {
    fields.Optional("fallSpeed", fallSpeed);
}

void IceFall::OnUpdate() {
    Object& object = GetObject();
    // Scaled by frame time: a speed of 5 and a frame of 0.02 seconds give 0.1 units.
    object.SetPosition(object.Position() - Vec3(0, fallSpeed * Time::Delta(), 0));
}

}  // namespace brambleton
