#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The sign that counts the unlocked levels.
class LevelUnlockCounter : public Component {
public:
    void CountLevels() { Pending(); }
};

}  // namespace brambleton
