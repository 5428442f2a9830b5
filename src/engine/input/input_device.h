#pragma once

#include <array>
#include <string>

#include "engine/input/button_state.h"
#include "engine/scene/objects/ref.h"
#include "engine/system/math/math.h"

namespace brambleton {

/// The four action buttons are named by place: bottom, right, left, top.
enum class PadButton {
    Action1,
    Action2,
    Action3,
    Action4,
    LeftBumper,
    RightBumper,
    Start,
    Back,
    Share,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum class PadStick { Left, Right };
enum class PadTrigger { Left, Right };

/// A gamepad, or the on-screen controls that stand in for one, as this frame sees it. A device outlives being
/// unplugged: it then lets go of everything and reads as idle until it comes back.
class InputDevice : public Tracked {
public:
    enum class Kind { Gamepad, TouchScreen };

    /// Which symbols its buttons bear.
    enum class Style { Generic, Xbox, PlayStation, Switch };

    InputDevice(std::string name, Kind kind, Style style = Style::Generic)
        : name(std::move(name)), kind(kind), style(style) {}

    const std::string& Name() const { return name; }
    Style GetStyle() const { return style; }
    bool IsTouchScreen() const { return kind == Kind::TouchScreen; }
    bool IsAttached() const { return attached; }

    const ButtonState& Button(PadButton button) const { return buttons[static_cast<int>(button)]; }

    /// Inside the unit circle, y up, with no dead zone.
    Vec2 Stick(PadStick stick) const { return now.sticks[static_cast<int>(stick)]; }

    /// In 0..1.
    float Trigger(PadTrigger trigger) const { return now.triggers[static_cast<int>(trigger)]; }

    /// The d-pad while it points somewhere, else the left stick.
    Vec2 Direction() const;

    /// For whoever feeds the device. What is reported shows after `Advance`, which the engine calls once a frame for
    /// every device in `InputDevices`.
    void Report(PadButton button, bool down) { buttons[static_cast<int>(button)].Report(down); }
    void Report(PadStick stick, Vec2 value) { next.sticks[static_cast<int>(stick)] = ClampLength(value, 1); }
    void Report(PadTrigger trigger, float value) { next.triggers[static_cast<int>(trigger)] = Clamp01(value); }
    void ReleaseAll();
    void Advance();

private:
    friend class InputDevices;

    static constexpr int ButtonCount = static_cast<int>(PadButton::DpadRight) + 1;

    struct Axes {
        std::array<Vec2, 2> sticks{};
        std::array<float, 2> triggers{};
    };

    std::string name;
    Kind kind;
    Style style;
    bool attached = false;
    std::array<ButtonState, ButtonCount> buttons;
    Axes now;
    Axes next;
};

}  // namespace brambleton
