/*
 * Ties the authored online options to their data names and translates lobby tags. Session state
 * and the player's choices are left out of Describe, so they do not come from the asset.
 */
#include "game/core/rules/settings/online_options.h"

#include "engine/assets/fields.h"
#include "game/core/rules/online_rules.h"
#include "game/core/rules/rule_list_builder.h"

namespace brambleton {

void OnlineOptions::Describe(Fields& fields) {
    fields.Optional("NetworkPort", NetworkPort);
    fields.Optional("QualityScoreMin", QualityScoreMin);
    fields.Optional("QualityScoreMax", QualityScoreMax);
    fields.Optional("MidMatchQuality", MidMatchQuality);
    fields.Optional("OkMatchScore", OkMatchScore);
    fields.Optional("GoodMatchScore", GoodMatchScore);
    fields.Optional("SkillMatchQualityThreshold", SkillMatchQualityThreshold);
    fields.Optional("AFKWarningTime", AFKWarningTime);
    fields.Optional("AFKLobbyFilterTime", AFKLobbyFilterTime);
    fields.Optional("maxFailedHeartbeatChecks", maxFailedHeartbeatChecks);
}

std::string OnlineOptions::ConvertLobbyTag(LobbyTags tag) {
    // The tag's number picks the key: Beginner is 2 and takes the third. A new tag needs its key
    // at the same position.
    return TranslateChoice(
        ToInt(tag), {"Network/Tag/Fun", "Network/Tag/Competitive", "Network/Tag/Beginner", "Network/Tag/CustomLevels"});
}

}  // namespace brambleton
