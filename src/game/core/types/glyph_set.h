#pragma once

namespace brambleton {

/// Which family of pictures stands for the controls in prompts.
enum class GlyphSet {
    KeyboardAndMouse,
    KeyboardAndMouseAlt,  ///< Shows the alternative bindings.
    Mobile,
    Xbox,
    DualShock4,
    Switch,
    SingleJoyconL,
    SingleJoyconR,
};

}  // namespace brambleton
