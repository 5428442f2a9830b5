#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// In debug mode the number keys stop, slow and speed up time.
class TimeController : public Component {
private:
    void OnUpdate() override;
    void ToggleStop();

    bool timeStopped = false;
    float lastTimeScale = 1;
};

}  // namespace brambleton
