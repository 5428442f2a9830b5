#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Character;

/// The bees that a hive has let out.
class BeeSwarm : public Component {
public:
    void Release(Character&) { Pending(); }
    void Disappear() { Pending(); }

    std::string KillType;
    int placedByPlayerNumber = 0;
};

}  // namespace brambleton
