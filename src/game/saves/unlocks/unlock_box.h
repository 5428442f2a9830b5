#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The present that holds an unlock.
class UnLockBox : public Component {
public:
    void removeCameraTarget() { Pending(); }
};

}  // namespace brambleton
