#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A vat that rises to its top height and holds there, whatever happens.
class VatMove : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    Routine RiseAgainLater();

    bool movingUp = true;
    float moveSpeed = 2;  ///< Units a second.
    float upperLimit = 8;
    float pauseTime = 3;  ///< Seconds.
};

}  // namespace brambleton
