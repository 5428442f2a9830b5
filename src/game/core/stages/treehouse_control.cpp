/*
 * Passes both treehouse lookups on to the installed finder, fetched anew on each call; without
 * one, both return null.
 */
#include "game/core/stages/treehouse_control.h"

namespace brambleton {

Ref<ITreehouseControl> ITreehouseControl::Current() {
    const Finder* finder = Finder::Find();
    return finder ? finder->Current() : nullptr;
}

Ref<ITreehouseControl> ITreehouseControl::Last() {
    const Finder* finder = Finder::Find();
    return finder ? finder->Last() : nullptr;
}

}  // namespace brambleton
