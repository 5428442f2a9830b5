#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class ObjPool;

/// What a launcher fires.
class Projectile : public Component {
public:
    void Reset() { Pending(); }

    Ref<ObjPool> srcPool;
};

}  // namespace brambleton
