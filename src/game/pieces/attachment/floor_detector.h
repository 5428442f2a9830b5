#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A trigger that remembers the first solid, characters aside, that it meets after a reset.
/// No piece of ours asks what it met, so no template carries one.
class FloorDetector : public Component {
public:
    bool FloorDetected() const { return !collidedWith.empty(); }
    const std::vector<Ref<Collider>>& CollidedWith() const { return collidedWith; }
    void Reset() { collidedWith.clear(); }

private:
    void OnTriggerEnter(Collider& other) override;

    std::vector<Ref<Collider>> collidedWith;
};

}  // namespace brambleton
