#pragma once

#include <string>

#include "game/core/util/installed.h"

namespace brambleton {

struct AvailableRegion;

/// What the rules ask of online play, which lies above them and installs one. Until it has, the rules act as a game
/// that is not online.
class IOnlineRules : public Installed<IOnlineRules> {
public:
    /// Tells the lobby's listing that a rule that it advertises has changed.
    virtual void UpdateLobbyRuleData() const = 0;

    /// Whether the relay service lets mobile players meet the others.
    virtual bool MobileCrossplayEnabled() const = 0;

    /// Translated.
    virtual std::string RegionName(const AvailableRegion& region) const = 0;

protected:
    ~IOnlineRules() = default;
};

}  // namespace brambleton
