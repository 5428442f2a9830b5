/*
 * Reports whether the back end is out of reach, counting a missing manager the same as an
 * unconnected one.
 */
#include "game/online/backend/platform_feature_restrictions.h"

#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

bool PlatformFeatureRestrictions::IsNotConnected() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    // The null test must come first, as there may be no manager to ask.
    return !backEnd || !backEnd->Connected();
}

}  // namespace brambleton
