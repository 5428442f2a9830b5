/*
 * Finds the current round control through a registered function, so this layer needs no concrete
 * type; before registration the result is null.
 */
#include "game/core/round_control.h"

namespace brambleton {

namespace {

Ref<IRoundControl> (*findCurrent)() = nullptr;

}  // namespace

Ref<IRoundControl> IRoundControl::Current() {
    return findCurrent ? findCurrent() : nullptr;
}

void IRoundControl::FindCurrentWith(Ref<IRoundControl> (*find)()) {
    findCurrent = find;
}

}  // namespace brambleton
