#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The lift of a kitchen that a floor button sends up or down.
class DumbWaiter : public Component {
public:
    /// Sends it on its way.
    void Go() { Pending(); }
};

}  // namespace brambleton
