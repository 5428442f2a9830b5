#include "game/net/messages/message_ledger.h"

#include "engine/scene/scene.h"
#include "engine/system/containers.h"

namespace brambleton {

MessageLedger& MessageLedger::Instance() {
    static MessageLedger ledger;
    return ledger;
}

MessageLedger::MessageLedger() {
    Scene::Changed.ConnectForever([this](const std::string&, const std::string&) { Clear(); });
}

void MessageLedger::ForgetDeaths() {
    deaths.clear();
}

void MessageLedger::NoteDeath(int connection, int killer) {
    deaths.push_back({connection, killer});
}

bool MessageLedger::SpendDeath(int connection, int killer) {
    const auto found = std::ranges::find_if(
        deaths, [&](const Death& death) { return death.connection == connection && death.killer == killer; });
    if (found == deaths.end()) return false;
    deaths.erase(found);
    return true;
}

bool MessageLedger::ShowUnlockOnce(int connection, const UnlockKey& unlock) {
    const std::pair<int, UnlockKey> showing{connection, unlock};
    if (Contains(unlocksShown, showing)) return false;
    unlocksShown.push_back(showing);
    return true;
}

void MessageLedger::Clear() {
    deaths.clear();
    unlocksShown.clear();
}

}  // namespace brambleton
