/*
 * Each late update puts one of three damage pictures from the block's art on a sprite, chosen by
 * forcedDamageLevel, so a changed level shows without any further call.
 */
#include "game/menus/book/crumble_block_damage_level_setter.h"

#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "game/cursors/pickable_block.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"

namespace brambleton {

REGISTER_COMPONENT(CrumbleBlockDamageLevelSetter);

void CrumbleBlockDamageLevelSetter::Describe(Fields& fields) {
    fields.Required("pickableBlock", pickableBlock);
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Optional("forcedDamageLevel", forcedDamageLevel);
}

void CrumbleBlockDamageLevelSetter::ShowFor(PickableBlock& item, Sprite& sprite) {
    pickableBlock = &item;
    spriteRenderer = &sprite;
}

// Both references must be set first, by the fields or by ShowFor, and the item's template must
// carry a CrumblingBlock.
void CrumbleBlockDamageLevelSetter::OnLateUpdate() {
    const CrumblingBlockDataAsset& art = pickableBlock->placeableTemplate->Find<CrumblingBlock>()->artReference;
    // Level 0 picks hold, 1 broken1 and 2 broken2.
    const std::array stages{&art.hold, &art.broken1, &art.broken2};
    if (IsValidIndex(stages, forcedDamageLevel)) spriteRenderer->image = *stages[forcedDamageLevel];
}

}  // namespace brambleton
