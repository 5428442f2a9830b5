#pragma once

#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class BoxCollider;
class WaterSplash;

/// Water that splashes where something falls into it or a character wades in. Its splashes are a few made once and
/// used again; each thing, counted by its topmost object, has at most one splash at a time.
class WaterPool : public Component {
public:
    void Describe(Fields& fields) override;

    /// Splashes for that object's topmost object at a point, unless it has a splash already or none is free.
    void createSplash(Object& object, Vec3 position);
    void createSplash(Object& object);
    void removeSplash(WaterSplash& splash);

    /// Its topmost ancestor, or itself.
    static Object& getTopParent(Object& object);

    int Splashing() const;
    int PoolSize() const { return static_cast<int>(splashPool.size()); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnCollisionEnter(const Collision& collision) override;

    void UpdateCollidersInTrigger();
    void CheckForSplash(Collider& collider);
    bool IsCharacterPart(const Collider& collider) const;

    Template<WaterSplash> SplashPrefab;
    int poolSize = 10;
    std::vector<std::pair<Ref<WaterSplash>, Ref<Object>>> splashPool;
    std::vector<Ref<Object>> splashingObjects;
    std::vector<Ref<Collider>> collidersInTrigger;
    std::vector<Ref<Collider>> oldObjectsInTrigger;
    Ref<BoxCollider> boxCollider;
};

}  // namespace brambleton
