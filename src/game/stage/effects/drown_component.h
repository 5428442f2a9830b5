#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Makes a death pit one of water or lava.
class DrownComponent : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("isLava", isLava); }

    bool isLava = false;
};

}  // namespace brambleton
