#pragma once

namespace brambleton {

/// What the platform keeps from the player.
class PlatformFeatureRestrictions {
public:
    /// There is no session with the back end.
    static bool IsNotConnected();
    static bool HideOnlineContent() { return IsNotConnected(); }

    static constexpr bool IsUGCRestricted() { return false; }
    static constexpr bool IsChatRestricted() { return false; }
    static constexpr bool MustHideAllUGC() { return false; }
};

}  // namespace brambleton
