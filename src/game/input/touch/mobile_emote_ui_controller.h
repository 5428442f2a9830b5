#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class TouchStickControl;

/// While the emote button is on, shows the on-screen stick and has it choose an emote instead of moving the player.
class MobileEmoteUIController : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<TouchStickControl> joystick;
};

}  // namespace brambleton
