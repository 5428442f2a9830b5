#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Reveals the treehouse's cellar while someone is in it.
class UndergroundTrigger : public Component {
public:
    float alpha = 0;
};

}  // namespace brambleton
