/*
 * Holds two actions on a button, one copying a code and one fetching it for a local save; each
 * calls Pending() and uses neither the button nor, in the second, onFinish.
 */
#include "engine/system/pending.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

void UndergroundComputer::CopyCodeToClipboard(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::GetCodeForLocalSave(PickableBuildButton* /*button*/, OnFinish /*onFinish*/) {
    Pending();
}

}  // namespace brambleton
