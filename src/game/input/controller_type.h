/*
 * Names the kinds of controller that a `Controller` can report through `GetControllerType`.
 */
#pragma once

namespace brambleton {

enum class ControllerType {
    KEYBOARD,
    XBOX360,
    XBOXONE,
    PLAYSTATION3,
    PLAYSTATION4,
    GENERIC,
    SWITCH_LEFT,
    SWITCH_RIGHT,
    SWITCH_DUAL,
    SWITCH_FULL,
    SWITCH_HANDHELD,
    MOBILE_TOUCH,
};

}  // namespace brambleton
