#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A vat that bobs between two heights, whatever happens.
class VatMoveUpDown : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    float moveSpeed = 0;  ///< Units a second downward; a negative speed goes up.
    float lowerLimit = 0;
    float upperLimit = 0;
};

}  // namespace brambleton
