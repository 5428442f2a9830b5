/*
 * Turns a wheel at a steady rate and carries its pivots round with it without passing on its
 * rotation. Act and Reset set the spinner's local angle first and then copy the targets' world
 * positions to the pivot bodies, an order that matters because the targets sit on the wheel.
 * Before that, the step hook has each car store its position, from which the car later works out
 * the motion it gives its riders. Direction is kept as a flag, which Flip reverses in place of
 * mirroring the object.
 */
#include "game/pieces/platforms/movers/ferris_wheel.h"

#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/platforms/movers/ferris_wheel_car.h"

namespace brambleton {

REGISTER_COMPONENT(FerrisWheel);

void FerrisWheel::Describe(Fields& fields) {
    MultipieceBlock::Describe(fields);
    fields.Optional("RotateSpeed", RotateSpeed);
    fields.Optional("Clockwise", Clockwise);
    fields.Optional("FerrisWheelSoundEvent", FerrisWheelSoundEvent);
    fields.Required("PositionTargets", PositionTargets);
    fields.Required("SpinnerNew", SpinnerNew);
    fields.Required("PivotsRb", PivotsRb);
}

void FerrisWheel::Validate() const {
    MultipieceBlock::Validate();
    // FollowTargets looks up targets by pivot index, so 8 pivots with 7 targets would read past
    // the end. Surplus targets do no harm, as they are never looked up.
    if (PositionTargets.size() < PivotsRb.size()) throw std::runtime_error("every pivot needs a target");
}

void FerrisWheel::OnCreate() {
    MultipieceBlock::OnCreate();
    for (const Ref<Body>& pivot : PivotsRb) {
        // Empty pivots and pivots without a car are left out, so an index into the car list need
        // not match one into the pivot list.
        if (Ref<FerrisWheelCar> car = pivot ? pivot->Find<FerrisWheelCar>() : nullptr) cars.push_back(car);
    }
}

// The cars hang on nothing but the wheel, and nothing between the wheel's step and theirs reads or moves them, so one
// step of the wheel's remembers where they stood for all of them, and they rest.
void FerrisWheel::OnPieceStep() {
    for (const Ref<FerrisWheelCar>& car : cars) {
        if (car) car->RememberPosition();
    }
}

RotationDirections FerrisWheel::RotationDirection() const {
    return Clockwise ? RotationDirections::Clockwise : RotationDirections::CounterClockwise;
}

void FerrisWheel::SetRotationDirection(RotationDirections direction) {
    if (direction == RotationDirections::None) return Log::Error("Ferris Wheel cannot have rotation direction: None");
    Clockwise = direction == RotationDirections::Clockwise;
    UpdatePlatformScales();
}

void FerrisWheel::UpdatePlatformScales() {
    for (const Ref<Sprite>& guide : PlacementGuides) {
        if (!guide) continue;
        Object& object = guide->GetObject();
        const Vec3 scale = object.LocalScale();
        // Dropping the old sign first makes repeated calls harmless: an x scale of -2 becomes 2
        // for clockwise and -2 for counterclockwise, however often this runs.
        object.SetLocalScale({std::abs(scale.x) * (Clockwise ? 1 : -1), scale.y, scale.z});
    }
}

void FerrisWheel::Activate() {
    MultipieceBlock::Activate();
    if (!FerrisWheelSoundEvent.empty()) Audio::Post(FerrisWheelSoundEvent, GetObject());
}

void FerrisWheel::Place(int playerNumber, bool sendEvent, bool force) {
    // The cars are placed before anyone hears of the wheel.
    MultipieceBlock::Place(playerNumber, false, force);
    if (sendEvent) GameEventManager::SendEvent(PiecePlacedEvent{playerNumber, this});
}

void FerrisWheel::Flip(bool sprintDown) {
    MultipieceBlock::Flip(sprintDown);
    const OrientMode mode = sprintDown && OrientationAlt != OrientMode::NONE ? OrientationAlt : Orientation;
    if (mode == OrientMode::FLIPX || mode == OrientMode::FLIPY) {
        // The scale goes back to one whatever the base flip did to it, so a mirrored wheel differs
        // only in its direction. Other orientation modes skip this and keep the direction.
        GetObject().SetLocalScale(Vec3(1));
        Clockwise = !Clockwise;
    }
    UpdatePlatformScales();
}

void FerrisWheel::Disable() {
    MultipieceBlock::Disable();
    Reset();
}

void FerrisWheel::Act(float deltaTime) {
    // Clockwise is a negative angle. With speed 20, a modifier of 1, a mass ratio of 1 and 0.02
    // seconds, the turn is -0.4 degrees; a mass ratio of 2 halves it.
    const float turn =
        Modifiers::GetInstance().RotatorSpeed() * RotateSpeed * deltaTime * (Clockwise ? -1 : 1) / calculateMassRatio();
    SpinnerNew->SetLocalAngle(SpinnerNew->LocalAngle() + turn);
    FollowTargets();
}

void FerrisWheel::FollowTargets() {
    for (size_t i = 0; i < PivotsRb.size(); ++i) {
        if (PivotsRb[i]) PivotsRb[i]->SetPosition(PositionTargets[i]->Position2D());
    }
}

void FerrisWheel::Reset() {
    MultipieceBlock::Reset();
    SpinnerNew->SetLocalRotation(NoRotation);
    // Without this the pivots would stay where the last turn left them while the wheel stands at
    // zero.
    FollowTargets();
}

}  // namespace brambleton
