/*
 * Classifies rules by their numeric position, so reordering TabletRule's values can change the
 * answers.
 */
#include "game/tablet/rules/tablet_rule_utility.h"

namespace brambleton {

bool TabletRuleUtility::IsRuleModifierChange(TabletRule rule) {
    const int id = ToInt(rule);
    if (id >= ToInt(TabletRule::PointsToWin) && id <= ToInt(TabletRule::PiecesPerRound)) return true;
    switch (rule) {
        case TabletRule::RespawnMode:
        case TabletRule::PartyBoxMode:
        case TabletRule::CompetitiveRandomizer: return true;
        // Must stay a case of its own, ahead of the open-ended range in the default.
        case TabletRule::ModifierForceLobbyModifiers: return false;
        default: return id >= ToInt(TabletRule::ModifierGravity);
    }
}

}  // namespace brambleton
