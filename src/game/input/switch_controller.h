#pragma once

#include "game/input/controller.h"

namespace brambleton {

/// Stands for a console's own pad, which this platform does not have: it polls nothing and so sends nothing.
class SwitchController : public Controller {
public:
    static constexpr bool UseAltButtonLayout() { return false; }

    ControllerType GetControllerType() const override { return ControllerType::SWITCH_FULL; }
    bool IsUsingPosition() const override { return false; }
    Vec2 GetVector(bool) const override { return {}; }
    void Reset() override { ForgetUser(); }
};

}  // namespace brambleton
