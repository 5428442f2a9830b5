#pragma once

#include "game/core/events/game_event.h"
#include "game/menus/elements/ui_graphic.h"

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

/// Tells a player who wants to leave the rules that these allow no piece at all.
class NoItemsSelected : public UIGraphic, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

private:
    void OnStart() override;
    Routine showInfo(float time);

    float showTime = 5;  ///< Seconds.
};

}  // namespace brambleton
