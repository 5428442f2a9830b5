#pragma once

#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace brambleton {

/// What the scoreboards between rounds share.
class BaseScoreboard : public Component {
public:
    /// True when one opens, false when it closes.
    static inline Signal<bool> OnTabletStateChanged;
};

}  // namespace brambleton
