#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Slides its object straight down at its own speed, which each cube draws as it is made unless the scene sets one.
class IceFall : public Component {
public:
    IceFall();

    void Describe(Fields& fields) override;

    float fallSpeed;  ///< Units a second.

private:
    void OnUpdate() override;
};

}  // namespace brambleton
