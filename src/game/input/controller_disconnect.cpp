/*
 * Tracks which players have lost their controller and passes the lost one's receivers and animals
 * to a replacement. A disconnection event stores them by seat and shows that seat's prompt;
 * assignControllerToPlayer hands them on and hides it. The prompt flags are static and so carry
 * over to the next instance, whose OnStart applies them, while the stored receivers belong to one
 * instance.
 */
#include "game/input/controller_disconnect.h"

#include "engine/scene/scene.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player_manager.h"
#include "game/input/hints/xbox_reconnect_prompt.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {
namespace {

// True both for a player with no controller and for one whose controller is marked as
// disconnected.
bool LacksController(const Player* player) {
    return !player->UseController() || !player->UseController()->Connected();
}

}  // namespace

REGISTER_COMPONENT(ControllerDisconnect);

void ControllerDisconnect::Describe(Fields& fields) {
    fields.Required("ConnectPrompts", ConnectPrompts);
}

void ControllerDisconnect::Validate() const {
    // The prompts share their index with showingPrompts and orphans, which have MaxPlayers
    // entries.
    if (Count(ConnectPrompts) != Controller::MaxPlayers) throw std::runtime_error("each player needs one prompt");
}

void ControllerDisconnect::OnStart() {
    GameEventManager::ChangeListener<ControllerConnectionEvent>(this, true);
    for (const Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        // A player with no controller at all gets no flag here; a flag set earlier still stands.
        if (player->UseController() && LacksController(player)) SetPromptForPlayer(player->Number, true);
    }
    for (int index = 0; index < Count(ConnectPrompts); ++index) ConnectPrompts[index]->SetShown(showingPrompts[index]);
}

void ControllerDisconnect::handleEvent(const GameEvent& event) {
    const auto* connection = event.As<ControllerConnectionEvent>();
    if (!connection) return;

    const Player* player = connection->Player;
    Log::Info("Controller connection event received: {} for {}", connection->Connected ? "True" : "False",
              player ? fmt::format("player {}", player->Number) : "");
    if (!player) return;

    const int index = player->Number - 1;
    if (const Controller* lost = player->UseController(); lost && !connection->Connected) {
        // Copies are needed because Controller::Disconnect clears its animals and non-global
        // receivers right after sending this event. Player 3's go to entry 2.
        orphans.at(index) = {lost->GetAllReceivers(), lost->GetAssociatedCharacters()};
    }
    ShowPrompt(index, !connection->Connected);
}

void ControllerDisconnect::ShowPrompt(int index, bool shown) {
    Log::Info("{} controller prompt {}", shown ? "Showing" : "Hiding", index);
    // The checked at() comes first, so a bad index throws before the unchecked write to
    // showingPrompts.
    ConnectPrompts.at(index)->SetShown(shown);
    showingPrompts[index] = shown;
}

// Changes the flag alone; prompts already on screen stay as they are until an OnStart reads it.
void ControllerDisconnect::SetPromptForPlayer(int playerNumber, bool shown) {
    if (IsValidIndex(showingPrompts, playerNumber - 1)) showingPrompts[playerNumber - 1] = shown;
}

bool ControllerDisconnect::AnyPlayerUsingController(const Controller* controller) {
    return std::ranges::any_of(PlayerManager::GetInstance().SeatedPlayers(),
                               [&](const Player* player) { return player->UseController().Get() == controller; });
}

// Serves one player per call, the first in seat list order who lacks a controller. If nobody does,
// the controller is left unassigned.
void ControllerDisconnect::assignControllerToFirstDisconnectedPlayer(Controller& controller) {
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        if (!LacksController(player)) continue;
        Log::Info("Player {} is missing a controller. Assigning one.", player->Number);
        return assignControllerToPlayer(controller, *player);
    }
}

void ControllerDisconnect::assignControllerToPlayer(Controller& controller, Player& player) {
    player.SetUseController(&controller);
    Log::Info("Assigning controller to player {}", player.Number);
    for (const Ref<PlayerCursor>& cursor : Scene::FindAll<PlayerCursor>()) {
        // AddReceiver ignores duplicates, so a cursor that is also among the inherited receivers
        // is added once.
        if (cursor->localNumber == player.Number) controller.AddReceiver(cursor.As<InputReceiver>());
    }

    const int index = player.Number - 1;
    // Taking the entry and leaving it empty means that a later assignment cannot hand out the same
    // receivers again.
    const Orphans inherited = std::exchange(orphans.at(index), {});
    for (const Ref<InputReceiver>& receiver : inherited.receivers) {
        // A receiver may have been destroyed since the controller was lost.
        if (receiver) controller.AddReceiver(receiver);
    }
    for (int seat = 0; inherited.characters && seat < Controller::MaxPlayers; ++seat) {
        // All four seats are offered, but AssociateCharacter accepts only those that this
        // controller serves. Without stored characters the loop does not run.
        controller.AssociateCharacter((*inherited.characters)[seat], seat + 1);
    }
    ShowPrompt(index, false);
}

}  // namespace brambleton
