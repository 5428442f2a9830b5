/*
 * Clears up after a player who leaves the treehouse. When a lobby player object goes away, its
 * vote is withdrawn, its animal is released and reset, its cursor goes up in smoke, and a partner
 * on the same controller gets up from the couch. Hot-seat play ends once no seat is taken. Apart
 * from the vote, this clean-up needs authority.
 */
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/hud/count_down_start.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

void LevelSelectController::StopCountDown() {
    if (CountDownStart) CountDownStart->RpcStopTimer();
}

void LevelSelectController::OnLobbyPlayerObjectDestroyed(LobbyPlayer& lobbyPl) {
    // Comes before the authority check, so the vote is withdrawn on clients too.
    OnCharacterVote(lobbyPl, false);
    if (!HasAuthority()) return;

    Player* player = lobbyPl.LocalPlayer;
    Controller* controller = player ? player->UseController().Get() : nullptr;
    const ControllerMonitor& monitor = ControllerMonitor::Instance();
    // Only a local player on the main controller can end the lobby this way; a remote player
    // leaving does not.
    if (lobbyPl.IsLocalPlayer() && controller && monitor.IsMainControllerSet() &&
        monitor.IsMainController(controller)) {
        // A couch partner on the same pad keeps the treehouse going.
        if (!HotSeatCouch || HotSeatCouch->PlayersWithController(*controller) == 0) requestTransitionToMainMenu = true;
    }

    if (Ref<Character> character = lobbyPl.CharacterInstance()) {
        if (Net::OwnerOf(character->GetObject())) Net::SetOwner(character->GetObject(), nullptr);
        if (Net::IsHost()) RpcResetCharacter(&character->GetObject(), &lobbyPl.GetObject());
    }
    if (Ref<Cursor> cursor = lobbyPl.CursorInstance(); cursor && Net::IsHost()) {
        RpcMagicSmokePoof(cursor->GetObject().Position(), lobbyPl.PlayerColor, cursor->GetObject().Layer());
    }
    if (player && controller) UnseatCouchPartner(*player, *controller);
}

void LevelSelectController::UnseatCouchPartner(Player& player, Controller& controller) {
    // A result below 1, or the player's own number, means that nobody else uses this controller.
    const int partnerNumber = controller.GetLastPlayerNumberAfter(player.Number);
    Player* partner = partnerNumber >= 1 && partnerNumber != player.Number
                          ? PlayerManager::GetInstance().GetPlayer(partnerNumber)
                          : nullptr;
    Ref<LobbyPlayer> partnerLobbyPl = partner ? partner->AssociatedLobbyPlayer() : nullptr;
    if (partnerLobbyPl && partnerLobbyPl->PlayerStatus() == LobbyPlayer::Status::COUCH) {
        if (HotSeatCouch) HotSeatCouch->UnsitPlayer(*partner);
        // Player numbers count from 1 and indicators from 0, so player 3 has indicator 2.
        if (Ref<playerJoinIndicator> indicator = IndicatorAt(partnerNumber - 1)) indicator->PickLevelEnabled();
        partnerLobbyPl->SetPlayerStatus(LobbyPlayer::Status::CHARACTER);
    }
    // Reached with or without a partner. It undoes the button lock and the flag that JoinCouch
    // sets.
    if (!HotSeatCouch || HotSeatCouch->GetSeatsTaken() == 0) {
        if (PartyModeButton) PartyModeButton->Unlock();
        GameState::GetInstance().UsingHotSeat = false;
    }
}

// The index counts from 0, so callers pass the network number minus one. The sign goes back to the
// look of a slot that nobody holds.
void LevelSelectController::RpcRemovePlayer(int index) {
    REMOTE_CALL(RpcRemovePlayer, index);
    Ref<playerJoinIndicator> indicator = IndicatorAt(index);
    if (!indicator) return;
    indicator->PressEnabled();
    indicator->setTintColor(Color::White);
}

}  // namespace brambleton
