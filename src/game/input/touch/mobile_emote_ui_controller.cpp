/*
 * In every update, reads the left trigger of the touch device and aims the on-screen stick at the
 * right pad stick while it is pressed, at the left one otherwise. No device counts as not pressed.
 */
#include "game/input/touch/mobile_emote_ui_controller.h"

#include "game/input/touch/touch_manager.h"
#include "game/input/touch/touch_stick_control.h"

namespace brambleton {

REGISTER_COMPONENT(MobileEmoteUIController);

void MobileEmoteUIController::Describe(Fields& fields) {
    fields.Required("joystick", joystick);
}

void MobileEmoteUIController::OnUpdate() {
    const InputDevice* device = TouchManager::Device();
    const bool emoteButtonPressed = device && device->Trigger(PadTrigger::Left) > 0;
    joystick->SetTarget(emoteButtonPressed ? PadStick::Right : PadStick::Left);
    joystick->SetIdleAlpha(emoteButtonPressed ? 1 : 0);
}

}  // namespace brambleton
