#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// The prompt that fills while a button is held.
class HoldBToGiveUp : public Component {
public:
    float maxOpacity = 1;
};

}  // namespace brambleton
