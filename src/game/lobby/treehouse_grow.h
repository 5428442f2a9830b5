#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Shows how far the treehouse has grown.
class TreehouseGrow : public Component {
public:
    void SetNewState(int /*stage*/) { Pending(); }
    int TreeState() const {
        Pending();
        return 0;
    }
};

}  // namespace brambleton
