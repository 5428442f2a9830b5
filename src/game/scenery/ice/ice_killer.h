#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Removes the cube that it names as soon as that cube's body bumps into something solid.
class IceKiller : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCollisionEnter(const Collision& collision) override;

    Ref<Object> iceCube;
};

}  // namespace brambleton
