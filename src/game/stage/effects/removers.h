#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Lets a clip destroy its own object.
class DestroySelf : public Component {
public:
    void Describe(Fields& fields) override;
    void Die() { GetObject().Destroy(); }
};

}  // namespace brambleton
