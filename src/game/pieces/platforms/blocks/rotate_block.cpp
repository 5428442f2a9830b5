/*
 * Alternates rest and turn: `Act` counts the rest up to `Interval`, then turns in steps until
 * `Degrees` is covered and starts the rest again. The turn goes to the block's own body or, for an
 * anchor, to its spinner alone. Riders are told the same rate through the physics modifier.
 * `Clockwise` is the one source of direction: it signs the steps and mirrors the placement guides,
 * so code that changes it must refresh the guides.
 */
#include "game/pieces/platforms/blocks/rotate_block.h"

#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/stage/decoration/spin_object.h"

namespace brambleton {

REGISTER_COMPONENT(RotateBlock);

void RotateBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("Degrees", Degrees);
    fields.Optional("RotateSpeed", RotateSpeed);
    fields.Optional("Interval", Interval);
    fields.Optional("Clockwise", Clockwise);
    fields.Optional("IsAnchor", IsAnchor);
    fields.Optional("Spinner", Spinner);
    fields.Optional("RotationSoundEvent", RotationSoundEvent);
    fields.Optional("ConstantSound", ConstantSound);
    fields.Optional("counterRotateHolder", counterRotateHolder);
    fields.Optional("soundTimerInterval", soundTimerInterval);
}

void RotateBlock::OnCreate() {
    ActiveBlock::OnCreate();
    pms = {PhysicsModifier(PhysicsModifier::ModType::Rotation, 0, GetObject().Position2D(), &GetObject())};
    // The x scale of the first guide later stands for every guide on all three axes, so guides are
    // expected to share one uniform scale.
    if (!PlacementGuides.empty() && PlacementGuides.front()) {
        placementIndicatorInitialScale = PlacementGuides.front()->GetObject().LocalScale().x;
    }
}

void RotateBlock::OnStart() {
    ActiveBlock::OnStart();
    // The direction comes from `Clockwise` alone, and progress is counted as a positive amount, so
    // a negative value here would end each turn at once.
    Degrees = std::abs(Degrees);
    rb = Find<Body>();
    if (IsAnchor && Spinner) rbSpinner = Spinner->Find<Body>();
}

RotationDirections RotateBlock::RotationDirection() const {
    return Clockwise ? RotationDirections::Clockwise : RotationDirections::CounterClockwise;
}

void RotateBlock::SetRotationDirection(RotationDirections direction) {
    if (direction == RotationDirections::None) return Log::Error("Rotating block cannot have rotation direction: None");
    Clockwise = direction == RotationDirections::Clockwise;
    UpdatePlacementGuides();
}

void RotateBlock::UpdatePlacementGuides() {
    const float s = placementIndicatorInitialScale;
    for (const Ref<Sprite>& guide : PlacementGuides) {
        if (guide) guide->GetObject().SetLocalScale({s * (Clockwise ? -1 : 1), s, s});
    }
    if (!counterRotateHolder) return;
    counterRotateHolder->SetLocalScale({Clockwise ? 1 : -1, 1, 1});
    if (Ref<SpinObject> spinner = counterRotateHolder->Find<SpinObject>()) spinner->SetClockwise(Clockwise);
}

void RotateBlock::ShowSpinner(bool show) {
    if (!Spinner) return;
    for (const Ref<Sprite>& sprite : Spinner->FindAllInChildren<Sprite>(Inactive::Include)) sprite->SetEnabled(show);
}

void RotateBlock::EnablePlacement(bool showGuides) {
    ActiveBlock::EnablePlacement(showGuides);
    UpdatePlacementGuides();
}

void RotateBlock::Enable() {
    ActiveBlock::Enable();
    real = true;
    ShowSpinner(true);
    UpdatePlacementGuides();
}

void RotateBlock::Disable() {
    ActiveBlock::Disable();
    ShowSpinner(false);
    const float s = placementIndicatorInitialScale;
    for (const Ref<Sprite>& guide : PlacementGuides) {
        if (guide) guide->GetObject().SetLocalScale(Vec3(s));
    }
    Reset();
}

void RotateBlock::Activate() {
    ActiveBlock::Activate();
    if (!RotationSoundEvent.empty() && ConstantSound && !Disabled()) Audio::Post(RotationSoundEvent, GetObject());
}

void RotateBlock::Flip(bool sprintDown) {
    const OrientMode mode = sprintDown && OrientationAlt != OrientMode::NONE ? OrientationAlt : Orientation;
    if (mode != OrientMode::FLIPX && mode != OrientMode::FLIPY) return;
    // A mirrored block is shown by turning the other way, not by a negative scale, so the scale
    // stays at 1.
    GetObject().SetLocalScale(Vec3(1));
    Clockwise = !Clockwise;
    UpdatePlacementGuides();
}

PhysicsModifiers RotateBlock::GetPhysicsModifier() {
    if (IsAnchor) return ActiveBlock::GetPhysicsModifier();
    PhysicsModifier& turn = pms.front();
    turn.Direction = GetObject().Position2D();
    // The rate `Act` turns at, but per second instead of per step, and 0 at rest. A mass ratio of
    // 2 halves both, which keeps riders in step with the block.
    turn.Magnitude = Turning() && Active()
                         ? Modifiers::GetInstance().RotatorSpeed() * RotateSpeed * Sign() / calculateMassRatio()
                         : 0;
    return StoredModifiers();
}

PhysicsModifiers RotateBlock::GetPhysicsModifiers() {
    if (IsAnchor) return ActiveBlock::GetPhysicsModifiers();
    return GetPhysicsModifier();
}

void RotateBlock::Act(float deltaTime) {
    // The rest clock stands still during a turn. It stays at or above `Interval`, which keeps
    // `Turning()` true until the turn is complete and both counters go back to 0.
    if (rotateAmt == 0) rotateTime += deltaTime;
    if (!Turning()) return;

    const float divisor = IsAnchor ? 1 : calculateMassRatio();
    float delta = Modifiers::GetInstance().RotatorSpeed() * RotateSpeed * deltaTime * Sign() / divisor;
    // Cuts the last step so that the turn ends on `Degrees`: with 89 of 90 done and a step of 3,
    // it turns by 1. Otherwise the excess would add up over many turns.
    if (rotateAmt + std::abs(delta) > Degrees) delta = Sign() * (Degrees - rotateAmt);
    rotateAmt += std::abs(delta);
    TurnBy(delta);
    if (counterRotateHolder) counterRotateHolder->SetLocalAngle(counterRotateHolder->LocalAngle() - delta);
    if (rotateAmt >= Degrees) rotateTime = rotateAmt = 0;
    SoundTurn(deltaTime);
}

// A block that is no anchor, or has no spinner, turns through its body, which must exist. A
// spinner with a body of its own turns in world angle unless the block hangs on a parent piece;
// then, as without a body, it turns relative to its parent.
void RotateBlock::TurnBy(float delta) {
    if (!IsAnchor || !Spinner) {
        rb->TurnTo(rb->Angle() + delta);
    } else if (rbSpinner && !ParentPiece) {
        Spinner->SetAngle(Spinner->Angle() + delta);
    } else {
        Spinner->SetLocalAngle(Spinner->LocalAngle() + delta);
    }
}

void RotateBlock::SoundTurn(float deltaTime) {
    // Runs only during turns, since `Act` returns early at rest. What is left at the end of one
    // turn carries over into the next.
    soundTimer += deltaTime;
    if (!real || soundTimer <= soundTimerInterval || Disabled() || RotationSoundEvent.empty() || ConstantSound) return;
    Audio::Post(RotationSoundEvent, GetObject());
    soundTimer = 0;
}

void RotateBlock::Reset() {
    rotateTime = rotateAmt = 0;
    if (IsAnchor && Spinner) {
        Spinner->SetLocalRotation(NoRotation);
    } else {
        // A jump, which also drops the step of the turn that the body was last told to make: it would otherwise turn
        // the block straight back wherever the rewind comes between that and the next step.
        GetObject().SetLocalRotation(OriginalRotation);
        GetObject().Teleport(GetObject().Position());
    }
    if (counterRotateHolder) counterRotateHolder->SetLocalRotation(OriginalRotation);
}

}  // namespace brambleton
