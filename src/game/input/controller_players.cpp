/*
 * Implements the controller's bookkeeping of players, connection, receiver recovery and idleness.
 * The players served are bits in playerMask, and their animals sit in an array by player number
 * less one. Disconnect announces the loss before it clears anything, and RestoreReceivers later
 * rebuilds the receiver list from the player's lobby and game objects. The idle clock depends on a
 * network number learned from the avatars that are added as receivers.
 */
#include <bit>

#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/core/debug/development_build.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/cheat_listener.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {
namespace {

// Player 1 gives 1, player 3 gives 4. A number outside 1 to 4 gives 0, which changes nothing when
// set in a mask and tests as not served.
int BitOf(int player) {
    return player >= 1 && player <= Controller::MaxPlayers ? 1 << (player - 1) : 0;
}

int HighestPlayerIn(int mask) {
    // The bit width is the position of the highest set bit, counted from 1: mask 101 in binary
    // gives 3, and 0 gives 0.
    return std::bit_width(static_cast<unsigned>(mask));
}

/// Takes on a player's character or cursor.
template <class CharacterOrCursor>
void TakeOver(Controller& controller, const Ref<CharacterOrCursor>& steered) {
    Ref<PlayerAvatar> avatar = steered.template AsImplemented<PlayerAvatar>();
    if (!avatar) return;
    // The link goes both ways: the controller sends events to the avatar, and the avatar knows its
    // controller.
    controller.AddReceiver(avatar.As<InputReceiver>());
    avatar->SetLocalController(&controller);
}

}  // namespace

void Controller::AddPlayer(int player) {
    playerMask |= BitOf(player);
}

void Controller::RemovePlayer(int player) {
    // Also guards the array below, where an invalid number would index outside it.
    if (BitOf(player) == 0) return;
    playerMask &= ~BitOf(player);
    associatedChars[player - 1] = Animals::NONE;
    // With no player left there is nobody to report as idle.
    if (playerMask == 0) PossibleNetWorkNumber = 0;
}

void Controller::ClearPlayers() {
    playerMask = 0;
    associatedChars.fill(Animals::NONE);
}

void Controller::ClearPlayersForAllControllers() {
    for (Controller* controller : allControllers) {
        if (controller) controller->ClearPlayers();
    }
}

void Controller::ForgetUser() {
    ClearPlayers();
}

bool Controller::ControlsPlayer(int player) const {
    return (playerMask & BitOf(player)) != 0;
}

int Controller::GetLastPlayerNumber() const {
    return HighestPlayerIn(playerMask);
}

int Controller::GetLastPlayerNumberAfter(int last) const {
    // BitOf(last) - 1 masks all lower players. For players 1, 2 and 4, mask 1011, asking after 4
    // computes 1011 & 0111 = 0011 and returns 2; asking after 2 gives 1, and after 1 gives 0.
    return ControlsPlayer(last) ? HighestPlayerIn(playerMask & (BitOf(last) - 1)) : 0;
}

void Controller::AssociateCharacter(Animals animal, int player) {
    // ControlsPlayer is false for any number outside 1 to 4, so the index is in range.
    if (ControlsPlayer(player)) associatedChars[player - 1] = animal;
}

// Goes by player number, so the lowest numbered player with an animal decides.
Animals Controller::GetFirstAssociatedCharacter() const {
    for (Animals animal : associatedChars) {
        if (animal != Animals::NONE) return animal;
    }
    return Animals::NONE;
}

void Controller::Connect(Player* player) {
    // Sent before the flag and the mask change, so a listener that runs during the send still sees
    // the former state.
    GameEventManager::SendEvent(ControllerConnectionEvent{.Connected = true, .Player = player});
    connected = true;
    if (player) AddPlayer(player->Number);
}

void Controller::Disconnect(Player* player) {
    // Listeners still find the receivers and the animals here.
    GameEventManager::SendEvent(ControllerConnectionEvent{.Connected = false, .Player = player});
    connected = false;
    ClearPlayers();
    // Global receivers stay, so the controller can still be heard by them after losing its player.
    ClearReceivers(true);
    if (player) player->SetUseController(nullptr);
}

void Controller::RestoreReceivers(const Player& player, const Controller* oldController) {
    if (player.UseController() != this) Log::Error("RestoreReceivers: Player is not using this controller.");
    // Null and duplicate receivers are ignored by AddReceiver, so the sources from here on may
    // overlap or be absent.
    AddReceiver(FindInChildren<CheatListener>());
    if (const Ref<LobbyPlayer> lobbyPlayer = player.AssociatedLobbyPlayer()) {
        AddReceiver(lobbyPlayer);
        TakeOver(*this, lobbyPlayer->CharacterInstance());
        TakeOver(*this, lobbyPlayer->CursorInstance());
        AddReceiver(lobbyPlayer->Emotes());
    }
    if (const Ref<GamePlayer> gamePlayer = player.AssociatedGamePlayer()) {
        TakeOver(*this, gamePlayer->CharacterInstance);
        TakeOver(*this, gamePlayer->CursorInstance);
    }
    if (oldController) {
        for (InputReceiver* receiver : oldController->GetAllReceivers()) AddReceiver(receiver);
    }
    // Comes last, since it treats whatever is in the list by now as restored.
    WarnOfUnrestoredReceivers();
}

void Controller::RecordClearedReceivers() {
    if (!IsDevelopmentBuild) return;
    Log::Info("Recording cleared receivers...");
    ClearedReceivers.clear();
    for (const Ref<InputReceiver>& receiver : receivers) {
        if (const Ref<Component> component = receiver.As<Component>()) {
            // Names are stored instead of references, so that a receiver can be reported even
            // after it is destroyed.
            ClearedReceivers.push_back(component->GetObject().Name());
        } else {
            Log::Warning("Found null receiver while clearing receivers...");
        }
    }
}

void Controller::WarnOfUnrestoredReceivers() {
    for (const Ref<InputReceiver>& receiver : receivers) {
        // Matches by object name and removes all equal entries: one restored receiver also covers
        // others of the same name.
        if (auto component = receiver.As<Component>()) std::erase(ClearedReceivers, component->GetObject().Name());
    }
    // Emptying the record here makes each missing name be reported once.
    for (const std::string& name : std::exchange(ClearedReceivers, {})) {
        Log::Warning("Warning: Receiver not restored after controller reconnect: {}", name);
    }
}

void Controller::LearnNetworkNumber(InputReceiver& receiver) {
    // Those of its players' characters and cursors.
    const auto* avatar = dynamic_cast<PlayerAvatar*>(&receiver);
    // The latest avatar with a nonzero number wins; one whose number is still 0 leaves the known
    // number in place.
    if (avatar && avatar->networkNumber != 0) PossibleNetWorkNumber = avatar->networkNumber;
}

void Controller::UpdateIdleClock() {
    if (playerMask == 0 || PossibleNetWorkNumber == 0) return;
    TimeSinceLastInput += Time::UnscaledDelta();
    const float threshold = GameSettings::GetInstance().AFKThreshold;
    // Only a crossing flips the state, so one message is tried per change and not per frame. With
    // a threshold of 60, a clock of 60.1 marks the player idle. Notify later sets the clock to 0,
    // and the next poll finds it below 60 and flips back. A clock of exactly 60 changes nothing.
    if (IsAFK ? TimeSinceLastInput < threshold : TimeSinceLastInput > threshold) {
        IsAFK = !IsAFK;
        ReportIdleness();
    }
}

void Controller::ReportIdleness() const {
    if (!LobbyManager::instance() || !Net::IsConnected()) return;
    MsgAFKPlayer message;
    message.isAFK = IsAFK;
    message.PlayerNetworkNumber = PossibleNetWorkNumber;
    Net::SendToHost(message);
}

}  // namespace brambleton
