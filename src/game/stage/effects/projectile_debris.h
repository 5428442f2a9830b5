#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// What is left of a projectile. While projectiles explode, it sets off the explosion that it carries as a child.
class ProjectileDebris : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Object> ExplosionParticle;
    float particleScaleFactor = 1;
};

}  // namespace brambleton
