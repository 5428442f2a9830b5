/*
 * Asks the installed finder for the current round controller, and gives null without a finder.
 */
#include "game/core/stages/round_control.h"

namespace brambleton {

Ref<IRoundControl> IRoundControl::Current() {
    const Finder* finder = Finder::Find();
    return finder ? finder->Current() : nullptr;
}

}  // namespace brambleton
