#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A blade that turns and runs to and fro between two heights of x, whatever happens.
class SawSpinAndMove : public Component {
public:
    void Describe(Fields& fields) override;

    bool GoingLeft() const { return goingLeft; }

private:
    void OnUpdate() override;

    float spinSpeed = 10;  ///< Degrees a second.
    float moveSpeed = 10;  ///< Units a second.
    bool goingLeft = true;
    float maxLeft = 0;  ///< World x.
    float maxRight = 6;
};

}  // namespace brambleton
