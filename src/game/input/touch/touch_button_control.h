#pragma once

#include <optional>

#include "engine/input/input_device.h"
#include "engine/system/math/color.h"
#include "game/input/touch/touch_control.h"

namespace brambleton {

class Sprite;

/// A round button, as large as its sprite, that stands for a button or a trigger of a pad.
class TouchButtonControl : public TouchControl {
public:
    void Describe(Fields& fields) override;

    Ref<Sprite> ButtonSprite() const { return sprite; }
    bool IsOn() const { return on; }

    /// Switches it off and forgets the finger that is on it.
    void Release();

private:
    bool Covers(Vec2 screenPoint) const override;
    void OnClaimed() override;
    void Follow(const Touch* touch) override;
    void LetGo() override { SetOn(false); }

    bool IsUnderAFinger() const;
    void SetOn(bool newState);

    Ref<Sprite> sprite;
    std::optional<PadButton> button;
    std::optional<PadTrigger> trigger;
    bool toggle = false;  ///< Each touch switches it over.
    bool slide = false;   ///< A thumb that holds a neighbour may roll onto it and so press both.
    float reach = 1;      ///< How much larger than it looks it is to a finger.
    Color idleColor = Color::White;
    Color busyColor = Color::White;

    bool on = false;
};

}  // namespace brambleton
