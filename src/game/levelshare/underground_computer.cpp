#include "game/levelshare/underground_computer.h"

#include "game/saves/profile_hooks.h"

namespace brambleton {
namespace {

const bool tidiesLoadedProfiles =
    (ProfileHooks::Get().mainUserLoaded = &UndergroundComputer::ClearMissingLocalSnapshotCodeEntries, true);

}  // namespace

}  // namespace brambleton
