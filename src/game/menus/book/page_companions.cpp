#include "game/menus/book/page_companions.h"

#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book/crumble_block_damage_level_setter.h"

namespace brambleton {

REGISTER_COMPONENT(InventoryDamageButtons);
REGISTER_COMPONENT(NoItemsSelected);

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

void NoItemsSelected::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Optional("showTime", showTime);
}

void NoItemsSelected::OnStart() {
    GameEventManager::ChangeListener<SpecialUIEvent>(this, true);
    Hide(true);
}

void NoItemsSelected::handleEvent(const GameEvent& event) {
    if (event.As<SpecialUIEvent>()->SpecialUIType == SpecialUIEvent::SpecialUI::NOITEMSELECTED && !Visible()) {
        StartRoutine(showInfo(showTime));
    }
}

Routine NoItemsSelected::showInfo(float time) {
    Show();
    for (float shown = 0; shown < time && GameSettings::GetInstance().AvailableBlocks() == 0;
         shown += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    Hide(false);
}

}  // namespace brambleton
