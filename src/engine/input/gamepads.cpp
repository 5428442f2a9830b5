/*
 * Keeps the game's gamepads in step with SDL's controllers. Device events plug and unplug pads,
 * button events are passed to the pad's input device, and sticks and triggers are polled
 * separately. A pad that is unplugged stays in the list without a handle, so that when it returns
 * it takes up its former device again.
 */
#include "engine/input/internal/gamepads.h"

#include "engine/input/input_devices.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

/// In the order of `PadButton`.
constexpr SDL_GameControllerButton sdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// SDL gives null for a name, serial or path it does not know, and a `std::string` must not be made
// from null.
std::string OrEmpty(const char* text) {
    return text ? text : "";
}

// Any type not named here, such as a single Joy-Con, counts as generic.
InputDevice::Style StyleOf(SDL_GameController* handle) {
    switch (SDL_GameControllerGetType(handle)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return InputDevice::Style::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return InputDevice::Style::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return InputDevice::Style::Switch;
        default: return InputDevice::Style::Generic;
    }
}

}  // namespace

// Indexes the table directly, so a new `PadButton` needs its entry at the same position.
SDL_GameControllerButton ToSdlButton(PadButton button) {
    return sdlButtons[static_cast<int>(button)];
}

// The hints and the variable come before the subsystem starts, as SDL's joystick drivers consult
// them while starting. With labels off, buttons go by position: A is the lower one on every pad.
Gamepads::Gamepads(bool realPads) : realPads(realPads) {
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (!realPads) {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", true);
    }
    // A failure leaves the game running without pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("Playing without gamepads: {}", SDL_GetError());
}

Gamepads::~Gamepads() {
    // Unplugged pads have a null handle, which SDL ignores. Closing comes before the subsystem
    // quits, while the handles are still valid.
    for (Pad& pad : pads) SDL_GameControllerClose(pad.handle);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// `which` changes its meaning: for an added device it is an index into SDL's current list, for the
// other events the lasting instance id. Buttons absent from the table, such as stick clicks, are
// dropped.
void Gamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Plug(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* pad = FindPlugged(event.cdevice.which)) Unplug(*pad);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = FindPlugged(event.cbutton.which)) {
                const int button = IndexOf(sdlButtons, event.cbutton.button);
                if (button >= 0) pad->device.Report(static_cast<PadButton>(button), event.cbutton.state == SDL_PRESSED);
            }
            break;
    }
}

// Scales by 32767, so a full push gives 1. SDL's vertical axis grows downwards and is negated to
// make up positive: a raw -32767 becomes 1.
void Gamepads::ReadAxes() {
    for (Pad& pad : pads) {
        if (!pad.handle) continue;
        auto read = [&](SDL_GameControllerAxis axis) {
            return SDL_GameControllerGetAxis(pad.handle, axis) / float{SDL_JOYSTICK_AXIS_MAX};
        };
        pad.device.Report(PadStick::Left, {read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)});
        pad.device.Report(PadStick::Right, {read(SDL_CONTROLLER_AXIS_RIGHTX), -read(SDL_CONTROLLER_AXIS_RIGHTY)});
        pad.device.Report(PadTrigger::Left, read(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        pad.device.Report(PadTrigger::Right, read(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    }
}

Gamepads::Identity Gamepads::Identify(SDL_GameController* handle) {
    // A GUID is written as 32 hexadecimal digits, plus the closing null.
    char model[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(handle)), model, sizeof model);
    return {model, OrEmpty(SDL_GameControllerGetSerial(handle)), OrEmpty(SDL_GameControllerPath(handle))};
}

void Gamepads::Plug(int deviceIndex) {
    if (!realPads && !SDL_JoystickIsVirtual(deviceIndex)) return;
    // A device may be announced when it is already open. Opening it again would raise SDL's
    // reference count, and the single close on unplugging would not let it go.
    if (FindPlugged(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return Log::Warning("Could not open a gamepad: {}", SDL_GetError());

    const Identity identity = Identify(handle);
    Pad* pad = FindUnplugged(identity);
    if (!pad) {
        pad = &pads.emplace_back(
            InputDevice(OrEmpty(SDL_GameControllerName(handle)), InputDevice::Kind::Gamepad, StyleOf(handle)));
    }
    // Renewed for a returning pad too, since it may now be in another port.
    pad->identity = identity;
    pad->handle = handle;
    InputDevices::Attach(pad->device);
}

void Gamepads::Unplug(Pad& pad) {
    // The null left behind is what marks the pad as unplugged.
    SDL_GameControllerClose(std::exchange(pad.handle, nullptr));
    InputDevices::Detach(pad.device);
}

// Goes through open handles only, as SDL gives a device a new instance id each time it is
// connected.
Gamepads::Pad* Gamepads::FindPlugged(SDL_JoystickID id) {
    for (Pad& pad : pads) {
        if (pad.handle && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.handle)) == id) return &pad;
    }
    return nullptr;
}

// Model and serial must match; the same port decides between equals. If two identical pads without
// serials left ports A and B, one returning to B gets B's device, and one appearing in port C gets
// the first in the list.
Gamepads::Pad* Gamepads::FindUnplugged(const Identity& identity) {
    Pad* firstOfModel = nullptr;
    for (Pad& pad : pads) {
        if (pad.handle || pad.identity.model != identity.model || pad.identity.serial != identity.serial) continue;
        if (pad.identity.port == identity.port) return &pad;
        if (!firstOfModel) firstOfModel = &pad;
    }
    return firstOfModel;
}

}  // namespace brambleton
