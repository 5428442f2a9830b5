#pragma once

namespace brambleton {

/// What the relay service has asked of the game.
struct DynamicConfig {
    bool mobileCrossplayEnabled = false;
};

struct RelayConstants {
    static inline DynamicConfig dynamicConfig;
};

}  // namespace brambleton
