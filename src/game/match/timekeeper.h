#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Runs slow motion.
class Timekeeper : public Component {
public:
    static bool Slowing() {
        Pending();
        return false;
    }
};

}  // namespace brambleton
