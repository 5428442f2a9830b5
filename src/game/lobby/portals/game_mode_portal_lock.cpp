/*
 * Locks a door in the game modes that are not on its list and unlocks it in the others. Apply
 * compares the mode with the door's rule lock at the start, on enabling and on each mode switch
 * message, and LockNextFrame carries out a change one frame later.
 */
#include "game/lobby/portals/game_mode_portal_lock.h"

#include <algorithm>

#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/messages/rule_messages.h"

namespace brambleton {

REGISTER_COMPONENT(GameModePortalLock);

void GameModePortalLock::Describe(Fields& fields) {
    fields.Required("levelPortal", levelPortal);
    fields.Optional("allowInModes", allowInModes);
}

void GameModePortalLock::Allow(LevelPortal& portal, std::vector<GameMode> modes) {
    levelPortal = &portal;
    allowInModes = std::move(modes);
}

void GameModePortalLock::OnCreate() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void GameModePortalLock::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false);
}

void GameModePortalLock::OnStart() {
    started = true;
    Apply(GameSettings::GetInstance().GameMode());
}

void GameModePortalLock::OnEnable() {
    // The first enable comes before the start, which applies the mode itself.
    if (started) Apply(GameSettings::GetInstance().GameMode());
}

void GameModePortalLock::handleEvent(const GameEvent& event) {
    if (const auto* message = MessageIn<MsgSwitchToMode>(event)) Apply(message->toMode);
}

void GameModePortalLock::Apply(GameMode mode) {
    // A disabled lock ignores mode switches, which is why OnEnable reads the current mode again.
    if (!IsActiveAndEnabled() || !levelPortal) return;
    const bool allowed = std::ranges::find(allowInModes, mode) != allowInModes.end();
    // Equal means out of date: allowed but locked, or barred but open. Growth is left out, or an
    // allowed door that has yet to grow would be unlocked again and again.
    if (allowed == levelPortal->LockedByRule()) StartRoutine(LockNextFrame(!allowed));
}

Routine GameModePortalLock::LockNextFrame(bool lock) {
    co_await NextFrame();
    if (levelPortal) levelPortal->SetLocked(lock);
}

}  // namespace brambleton
