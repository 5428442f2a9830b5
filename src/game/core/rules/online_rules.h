#pragma once

#include <string>

namespace brambleton {

struct AvailableRegion;

/// What the rules ask of online play, which lies above them and hands one down. Until it has, the rules act as a game
/// that is not online.
class IOnlineRules {
public:
    /// Null until online play has handed itself down.
    static const IOnlineRules* Current() { return current; }

    /// Takes the place of the one before; null takes it away.
    static void Register(const IOnlineRules* online) { current = online; }

    /// Tells the lobby's listing that a rule that it advertises has changed.
    virtual void UpdateLobbyRuleData() const = 0;

    /// Whether the relay service lets mobile players meet the others.
    virtual bool MobileCrossplayEnabled() const = 0;

    /// Translated.
    virtual std::string RegionName(const AvailableRegion& region) const = 0;

protected:
    ~IOnlineRules() = default;

private:
    static inline const IOnlineRules* current = nullptr;
};

}  // namespace brambleton
