#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class CloudScroller;

/// Has a cloud piece drift with the level's own clouds once it is placed.
class DynamicCloud : public Component {
public:
    void AttachToCloudHolder();

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<CloudScroller> scroller;
};

}  // namespace brambleton
