#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class CrumbleBlockDamageLevelSetter;

/// Sets the stage of damage with which the crumbling pieces of a page are taken.
class InventoryDamageButtons : public Component {
public:
    void Describe(Fields& fields) override;
    void OnSetDamageLevel(int damage);
    void Add(CrumbleBlockDamageLevelSetter& setter);

private:
    std::vector<Ref<CrumbleBlockDamageLevelSetter>> damageLevelSetters;
};

}  // namespace brambleton
