#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class ObjPool;
class ProjectileLauncher;

/// What a launcher fires.
class Projectile : public Component {
public:
    void Reset() { Pending(); }
    void NotifyWrapped() { Pending(); }

    Ref<ObjPool> srcPool;
    Ref<ProjectileLauncher> LaunchedFrom;
    int placedByPlayerNumber = 0;
};

}  // namespace brambleton
