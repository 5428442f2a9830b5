/*
 * Attaches a virtual joystick to SDL and writes buttons and axes into it, so that input reaches
 * the game through SDL itself. The instance number ties the methods together: Plug sets it, Unplug
 * puts it back to -1, and each write finds the joystick by it. Apart from Tap, nothing here runs a
 * frame, so the caller must run one for the game to see a change.
 */
#include "support/virtual_pad.h"

#include "engine/input/internal/gamepads.h"
#include "engine/scene/frame/frame.h"

namespace brambleton {
namespace {

/// The USB vendor and product by which SDL knows each style, in the order of `InputDevice::Style`.
constexpr std::pair<Uint16, Uint16> usbIds[] = {{0, 0}, {0x045E, 0x028E}, {0x054C, 0x09CC}, {0x057E, 0x2009}};

// SDL reports failure as a negative number; 0 and above pass, which lets a device index be checked
// too.
void Check(int result) {
    if (result < 0) throw std::runtime_error(std::string("Virtual pad: ") + SDL_GetError());
}

}  // namespace

VirtualPad::VirtualPad(std::string name, InputDevice::Style style) : name(std::move(name)), style(style) {
    Plug();
}

void VirtualPad::Plug() {
    if (instance >= 0) return;
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = name.c_str();
    std::tie(description.vendor_id, description.product_id) = usbIds[static_cast<int>(style)];
    const int index = SDL_JoystickAttachVirtualEx(&description);
    Check(index);
    SDL_JoystickOpen(index);
    // A device index can shift when other pads come or go, while the instance number stays, so
    // that is what is kept.
    instance = SDL_JoystickGetDeviceInstanceID(index);
    // An axis at 0 would be a trigger pulled halfway, so both are sent to their resting end.
    Pull(PadTrigger::Left, 0);
    Pull(PadTrigger::Right, 0);
}

void VirtualPad::Unplug() {
    if (instance < 0) return;
    // Fetched before the detach, as the handle opened by Plug must still be closed afterwards.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    SDL_JoystickDetachVirtual(DeviceIndex());
    SDL_JoystickClose(joystick);
    instance = -1;
}

void VirtualPad::Tap(PadButton button) {
    // Press and release each get a frame; without one between them the game could miss the press.
    for (bool down : {true, false}) {
        SetButton(button, down);
        Frame::Run(1.0 / 60);
    }
}

void VirtualPad::Tilt(Vec2 direction, PadStick stick) {
    const bool left = stick == PadStick::Left;
    SetAxis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, direction.x);
    // SDL's y axis points down, so up, (0, 1), is written as -1.
    SetAxis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, -direction.y);
}

void VirtualPad::Pull(PadTrigger trigger, float amount) {
    // A trigger rests at one end of its axis.
    SetAxis(trigger == PadTrigger::Left ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
            amount * 2 - 1);
}

int VirtualPad::DeviceIndex() const {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) return index;
    }
    return -1;
}

void VirtualPad::SetButton(PadButton button, bool down) {
    Check(SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance), ToSdlButton(button), down));
    SDL_JoystickUpdate();
}

void VirtualPad::SetAxis(int axis, float value) {
    // Clamping first keeps the result within 16 bits: 1 gives 32767, -1 gives -32767, and 1.5
    // counts as 1.
    const auto position = static_cast<Sint16>(RoundToInt(std::clamp(value, -1.0f, 1.0f) * SDL_JOYSTICK_AXIS_MAX));
    Check(SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance), axis, position));
    SDL_JoystickUpdate();
}

}  // namespace brambleton
