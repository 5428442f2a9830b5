/*
 * Ties the boulder's trap to the coin's life: a pickup springs it once, and a return rearms both.
 */
#include "game/scenery/props/coin_idol.h"

#include "game/scenery/movers/boulder.h"

namespace brambleton {

REGISTER_COMPONENT(CoinIdol);

void CoinIdol::Describe(Fields& fields) {
    Coin::Describe(fields);
    fields.Optional("BoulderTrap", BoulderTrap);
}

void CoinIdol::Pickup(Character& character) {
    Coin::Pickup(character);
    // Lifting the idol again before a reset does not trigger the boulder again.
    if (triggered) return;
    if (BoulderTrap) BoulderTrap->TriggerTrap();
    triggered = true;
}

void CoinIdol::Reset() {
    Coin::Reset();
    triggered = false;
    ClearAwarded();
}

void CoinIdol::returnCoinToSpawn() {
    StartRoutine(ReturnAndReset());
}

Routine CoinIdol::ReturnAndReset() {
    co_await GlideBack();
    // Runs after the glide, so the trap stays sprung until then.
    Reset();
    if (BoulderTrap) BoulderTrap->Reset();
}

}  // namespace brambleton
