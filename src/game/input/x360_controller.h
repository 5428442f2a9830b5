#pragma once

#include <bitset>
#include <initializer_list>
#include <optional>

#include "engine/input/input_device.h"
#include "game/input/device_controller.h"

namespace brambleton {

/// The controller of any gamepad. That of the on-screen controls sends everything through the keyboard's controller.
class X360Controller : public DeviceController {
public:
    static constexpr InputKey Action1MenuInputKey = InputKey::Accept;
    static constexpr InputKey Action2MenuInputKey = InputKey::Back;

    /// Stretches the unit circle onto the square around it, so that a diagonal pushes fully along both axes. The
    /// higher `innerRoundness`, the nearer to the rim that begins. Throws for a point that is not a number.
    static Vec2 CircleToSquare(Vec2 point, double innerRoundness = 0);

    void SetInputDevice(InputDevice* newDevice) override;
    InputDevice* GetInputDevice() const override { return device; }
    ControllerType GetControllerType() const override;

    /// The left stick, without a dead zone.
    Vec2 GetVector(bool absolute) const override;
    void Reset() override { ForgetUser(); }

private:
    struct AxisKeys {
        InputKey negative;
        InputKey positive;
    };
    struct StickKeys {
        AxisKeys horizontal;
        AxisKeys vertical;
        AxisKeys orthoHorizontal;
        AxisKeys orthoVertical;
    };

    void Poll() override;

    Vec2 MainStick() const;
    void SendSticks();
    void SendStick(Vec2 stick, const StickKeys& keys);
    void SendAxis(float value, AxisKeys keys);
    void SendTrigger(PadTrigger trigger, InputKey key);
    void SendAnalogue(InputKey key, float value);
    void ReleaseAnalogue(InputKey key);
    void SendButtons();
    void SendButton(PadButton button, std::initializer_list<InputKey> keys, std::optional<int> pressMask = {});
    void SendScoreboard();

    Ref<InputDevice> device;
    std::bitset<InputKeyCount> heldLastFrame;  ///< Of the keys that sticks and triggers give.
};

}  // namespace brambleton
