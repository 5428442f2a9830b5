/*
 * Answers the rules layer's online questions by passing them on to the matchmaker, the relay
 * configuration and the region, through one object that installs itself as it is constructed.
 */
#include "game/core/rules/online_rules.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/relay_constants.h"

namespace brambleton {

namespace {

/// Hands the matchmaker and the relay service's answers down to the rules.
class OnlineRulesProvider final : public IOnlineRules {
public:
    OnlineRulesProvider() { Install(*this); }

    void UpdateLobbyRuleData() const override { Matchmaker::Instance().UpdateLobbyRuleData(); }
    bool MobileCrossplayEnabled() const override {
        // False until the configuration has been loaded, so mobile crossplay counts as off before
        // then.
        return RelayConstants::dynamicConfig && RelayConstants::dynamicConfig->mobileCrossplayEnabled;
    }
    std::string RegionName(const AvailableRegion& region) const override { return region.LocalizedName(); }
};

OnlineRulesProvider provider;

}  // namespace

}  // namespace brambleton
