/*
 * Translates one pad's sticks, triggers and buttons into key notifications, once per poll. Sticks
 * and triggers pass through dead zones and become pairs of one-sided keys, whose held state is
 * remembered in `heldLastFrame` to tell a change from a repeat. Buttons bring their own change
 * state from the device. Poll checks the device first, and the sending methods rely on that.
 */
#include "game/input/x360_controller.h"

#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/input/keyboard_input.h"

namespace brambleton {
namespace {

using enum InputKey;

constexpr float triggerDeadZone = 0.25f;
constexpr float analogueDeadZone = 0.2f;

/// How far a stick must go along one axis to step through a menu.
constexpr float orthoDirectionSelectionZone = 0.9f;

constexpr double MainStickRoundness = 4;

/// Without the square mapping: how far down a stick points on a diagonal, where crouching must not slow the walk.
constexpr float Diagonal = 0.7f;

// The cut is abrupt and nothing is rescaled: a length of 0.19 becomes zero, while 0.5 passes as it
// is.
Vec2 WithDeadZone(Vec2 stick) {
    return glm::length(stick) < analogueDeadZone ? Vec2() : stick;
}

std::string NameOf(const InputDevice* device) {
    return device ? device->Name() : "";
}

}  // namespace

REGISTER_COMPONENT(X360Controller);

// Blends between the point and its stretched copy, weighted by length to the power of
// `innerRoundness`. On the rim the weight is 1, so (0.707, 0.707) becomes about (1, 1). At length
// 0.5 with a roundness of 4 it is 0.0625, which leaves the point almost where it was. A roundness
// of 0 stretches fully everywhere.
Vec2 X360Controller::CircleToSquare(Vec2 point, double innerRoundness) {
    if (std::isnan(point.x) || std::isnan(point.y)) throw std::domain_error("Invalid angle...?");
    const float longerSide = std::max(std::abs(point.x), std::abs(point.y));
    // The centre has no direction to stretch along, and dividing by its longer side would divide
    // by zero.
    if (longerSide == 0) return point;
    const float length = glm::length(point);
    return Lerp(point, point * (length / longerSide), static_cast<float>(std::pow(length, innerRoundness)));
}

void X360Controller::SetInputDevice(InputDevice* newDevice) {
    if (newDevice != device) {
        Log::Info("Device for controller {} changed from {} to {}", GetObject().Name(), NameOf(device),
                  NameOf(newDevice));
    }
    device = newDevice;
}

ControllerType X360Controller::GetControllerType() const {
    // Without a device the name is empty, so the answer is XBOX360.
    return NameOf(device).find("XBOX One") != std::string::npos ? ControllerType::XBOXONE : ControllerType::XBOX360;
}

Vec2 X360Controller::GetVector(bool) const {
    return device ? device->Stick(PadStick::Left) : Vec2();
}

void X360Controller::Poll() {
    Controller::Poll();
    if (!device) {
        // Forgets the held keys, so that the first push on a later device counts as a change.
        heldLastFrame.reset();
        return;
    }
    // Looked up once and then kept. The `wasDestroyed` test comes first so that the game state is
    // not asked for after its end.
    if (!redirect && device->IsTouchScreen() && !GameState::wasDestroyed) redirect = GameState::GetInstance().Keyboard;

    SendSticks();
    SendTrigger(PadTrigger::Left, LeftTrigger);
    SendTrigger(PadTrigger::Right, RightTrigger);
    SendButtons();
}

Vec2 X360Controller::MainStick() const {
    Vec2 stick = WithDeadZone(device->Direction());
    if (GameSettings::GetInstance().newDiagonalMapping) return CircleToSquare(stick, MainStickRoundness);
    // Pointing at (0.63, -0.75) gives a sideways value of 0.9, so the walk stays nearly at full
    // speed.
    if (stick.y <= -Diagonal) stick.x /= Diagonal;
    return stick;
}

void X360Controller::SendSticks() {
    SendStick(MainStick(), {{Left, Right}, {Down, Up}, {OrthoLeft, OrthoRight}, {OrthoDown, OrthoUp}});
    SendStick(WithDeadZone(device->Stick(PadStick::Right)),
              {{Left2, Right2}, {Down2, Up2}, {OrthoLeft2, OrthoRight2}, {OrthoDown2, OrthoUp2}});
}

void X360Controller::SendStick(Vec2 stick, const StickKeys& keys) {
    SendAxis(stick.x, keys.horizontal);
    SendAxis(stick.y, keys.vertical);

    // An ortho key is let go only at the centre, so that a wavering stick does not step twice.
    if (std::abs(stick.x) > orthoDirectionSelectionZone) {
        // Sideways wins when both axes pass the zone: (1, 1) steps horizontally only. Between the
        // centre and the zone no ortho key is sent at all.
        SendAxis(Sign(stick.x), keys.orthoHorizontal);
    } else if (std::abs(stick.y) > orthoDirectionSelectionZone) {
        SendAxis(Sign(stick.y), keys.orthoVertical);
    } else if (stick == Vec2()) {
        // The exact comparison with zero can succeed on a real stick because `WithDeadZone` has
        // flattened small readings.
        SendAxis(0, keys.orthoHorizontal);
        SendAxis(0, keys.orthoVertical);
    }
}

void X360Controller::SendAxis(float value, AxisKeys keys) {
    if (value == 0) {
        ReleaseAnalogue(keys.negative);
        ReleaseAnalogue(keys.positive);
    } else {
        SendAnalogue(value < 0 ? keys.negative : keys.positive, std::abs(value));
        // A stick can jump from one side to the other between two polls without reading zero, so
        // the opposite key is let go here too.
        SendAnalogue(value < 0 ? keys.positive : keys.negative, 0);
    }
}

void X360Controller::SendTrigger(PadTrigger trigger, InputKey key) {
    if (const float value = device->Trigger(trigger); value > triggerDeadZone) {
        SendAnalogue(key, value);
    } else {
        ReleaseAnalogue(key);
    }
}

void X360Controller::SendAnalogue(InputKey key, float value) {
    const bool held = value != 0;
    const bool changed = held != heldLastFrame[ToInt(key)];
    heldLastFrame[ToInt(key)] = held;
    Notify({GetControlMask(), key, value, changed});
}

void X360Controller::ReleaseAnalogue(InputKey key) {
    // The test makes a release go out once, not in every poll at rest.
    if (heldLastFrame[ToInt(key)]) SendAnalogue(key, 0);
}

void X360Controller::SendButtons() {
    const Controller& sender = redirect ? *redirect : *this;
    SendButton(PadButton::Action1, {Jump, Action1MenuInputKey}, sender.GetControlMask());
    SendButton(PadButton::Action2, {Action2MenuInputKey, Suicide});
    SendButton(PadButton::Action3, {Sprint});
    SendButton(PadButton::Action4, {Inventory});
    // Start is sent only when it changes, so holding it down does not repeat, unlike the other
    // buttons.
    if (device->Button(PadButton::Start).Changed())
        SendButton(PadButton::Start, {Start, Pause}, sender.GetControlMask());
    SendScoreboard();
    SendButton(PadButton::LeftBumper, {RotateLeft});
    SendButton(PadButton::RightBumper, {RotateRight});
    SendButton(PadButton::DpadDown, {DpadDown});
    SendButton(PadButton::DpadUp, {DpadUp});
    SendButton(PadButton::DpadLeft, {DpadLeft});
    SendButton(PadButton::DpadRight, {DpadRight});
}

void X360Controller::SendButton(PadButton button, std::initializer_list<InputKey> keys, std::optional<int> pressMask) {
    const ButtonState state = device->Button(button);
    // A held button notifies in every poll and once more when it goes up; an idle one stays
    // silent.
    if (!state.IsHeld() && !state.WentUp()) return;
    for (InputKey key : keys) {
        // `pressMask` applies to presses only. A release carries this controller's own mask.
        Notify({state.IsHeld() && pressMask ? *pressMask : GetControlMask(), key, state.IsHeld(), state.Changed()});
    }
}

void X360Controller::SendScoreboard() {
    const ButtonState back = device->Button(PadButton::Back);
    const ButtonState share = device->Button(PadButton::Share);
    // Back and Share act as one key: letting go of one while the other is down sends no release.
    if (back.IsHeld() || share.IsHeld()) {
        Notify({GetControlMask(), Scoreboard, true, back.WentDown() || share.WentDown()});
    } else if (back.WentUp() || share.WentUp()) {
        Notify({GetControlMask(), Scoreboard, false, true});
    }
}

}  // namespace brambleton
