#include "game/menus/book/inventory_damage_buttons.h"

#include "game/cursors/pickable_block.h"
#include "game/menus/book/crumble_block_damage_level_setter.h"

namespace brambleton {

REGISTER_COMPONENT(InventoryDamageButtons);

void InventoryDamageButtons::Describe(Fields& fields) {
    fields.Optional("damageLevelSetters", damageLevelSetters);
    fields.Operation<&InventoryDamageButtons::OnSetDamageLevel>("OnSetDamageLevel");
}

void InventoryDamageButtons::OnSetDamageLevel(int damage) {
    for (CrumbleBlockDamageLevelSetter* setter : damageLevelSetters) {
        setter->forcedDamageLevel = damage;
        setter->FindInParents<PickableBlock>()->DamageLevel = damage;
    }
}

void InventoryDamageButtons::Add(CrumbleBlockDamageLevelSetter& setter) {
    damageLevelSetters.emplace_back(&setter);
}

}  // namespace brambleton
