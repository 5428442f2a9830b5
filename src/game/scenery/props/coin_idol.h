#pragma once

#include "game/pieces/items/coin.h"

namespace brambleton {

class Boulder;

/// A golden idol on a pedestal, carried and banked like a coin; whoever lifts it sets the boulder rolling. Once the
/// idol is back on its pedestal, the boulder is back at the top.
class CoinIdol : public Coin {
public:
    void Describe(Fields& fields) override;
    void Pickup(Character& character) override;
    void Reset() override;
    void returnCoinToSpawn() override;

    bool Triggered() const { return triggered; }

private:
    Routine ReturnAndReset();

    Ref<Boulder> BoulderTrap;
    bool triggered = false;
};

}  // namespace brambleton
