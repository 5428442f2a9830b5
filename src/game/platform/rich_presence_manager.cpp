/*
 * Supplies a rich presence manager that accepts each request and does nothing. Callers use it
 * through the base class and need no platform check of their own.
 */
#include "game/platform/rich_presence_manager.h"

#include "engine/system/log.h"

namespace brambleton {
namespace {

class NoRichPresenceManager : public RichPresenceManager {
public:
    NoRichPresenceManager() { Log::Debug("Platform does not support rich presence strings"); }

    void SetDefaultPresenceString(Player*) override {}
    void SetLastPresenceForPlayer(Player*) override {}
    void SetLobbyPresenceString(GameMode, bool) override {}
    void SetGamePresenceString(LevelName, const std::string&, GameMode, bool) override {}
};

}  // namespace

RichPresenceManager& RichPresenceManager::Instance() {
    // Built on the first call, so the constructor's message is logged once.
    static NoRichPresenceManager instance;
    return instance;
}

}  // namespace brambleton
