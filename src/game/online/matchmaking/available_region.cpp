/*
 * Translates a region's two names, building a missing term from the name on first use and keeping
 * it, so a later change of name goes unseen.
 */
#include "game/online/matchmaking/available_region.h"

#include "engine/assets/localization.h"

namespace brambleton {

std::string AvailableRegion::LocalizedName() const {
    if (nameKey.empty()) nameKey = "Network/" + name;
    return Localization::Translate(nameKey);
}

std::string AvailableRegion::LocalizedShortName() const {
    if (shortNameKey.empty()) shortNameKey = "Network/" + shortName;
    return Localization::Translate(shortNameKey);
}

}  // namespace brambleton
