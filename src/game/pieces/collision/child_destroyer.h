#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Keeps its object free of active children: whatever is put there is gone at the end of the frame.
class ChildDestroyer : public Component {
    void OnStart() override;
    Routine DestroyChildren();
};

}  // namespace brambleton
