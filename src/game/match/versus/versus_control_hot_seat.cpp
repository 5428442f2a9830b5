#include "engine/system/pending.h"
#include "game/match/versus/versus_control.h"

namespace brambleton {

void VersusControl::ToTimedSuddenDeath() {
    Pending();
}

void VersusControl::DoTimedSuddenDeath() {
    Pending();
}

}  // namespace brambleton
