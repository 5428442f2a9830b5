/*
 * Finds the treehouse controllers through two function pointers kept for the program. Until
 * FindWith sets them, both lookups return null.
 */
#include "game/core/treehouse_control.h"

namespace brambleton {
namespace {

Ref<ITreehouseControl> (*findCurrent)() = nullptr;
Ref<ITreehouseControl> (*findLast)() = nullptr;

}  // namespace

Ref<ITreehouseControl> ITreehouseControl::Current() {
    return findCurrent ? findCurrent() : nullptr;
}

Ref<ITreehouseControl> ITreehouseControl::Last() {
    return findLast ? findLast() : nullptr;
}

// Replaces both pointers at once; passing null makes that lookup return empty.
void ITreehouseControl::FindWith(Ref<ITreehouseControl> (*current)(), Ref<ITreehouseControl> (*last)()) {
    findCurrent = current;
    findLast = last;
}

}  // namespace brambleton
