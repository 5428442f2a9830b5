#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Reveals the treehouse's cellar while someone is in it.
class UndergroundTrigger : public Component {
public:
    void Describe(Fields&) override { Pending(); }

    float alpha = 0;
};

}  // namespace brambleton
