#pragma once

namespace brambleton {

/// Every controller that joined the main menu is let go, the main one too: its user's save is no longer loaded.
struct MainControllerClearedEvent {};

}  // namespace brambleton
