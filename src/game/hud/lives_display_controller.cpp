/*
 * Routes lives, portraits and respawn state to the box of the player concerned, and deals out
 * lives at the start of matches and rounds. The setters look their box up by network number and do
 * nothing when there is none. Dealing walks the current round control's player queue and writes
 * both the player's own count and the box, so that the two agree.
 */
#include "game/hud/lives_display_controller.h"

#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/hud/lives_display_box.h"
#include "game/net/players/game_player.h"

namespace brambleton {

REGISTER_COMPONENT(LivesDisplayController);

void LivesDisplayController::Describe(Fields& fields) {
    fields.Required("livesDisplayBoxes", livesDisplayBoxes);
}

// Numbers start at 1: with four boxes, 1 to 4 give indices 0 to 3, while 0 and 5 give null.
LivesDisplayBox* LivesDisplayController::Box(int networkNumber) const {
    if (networkNumber < 1 || networkNumber > static_cast<int>(livesDisplayBoxes.size())) return nullptr;
    return livesDisplayBoxes[networkNumber - 1];
}

// Forced, because a new box already remembers 0 and would otherwise skip the redraw.
void LivesDisplayController::Initialize() {
    for (LivesDisplayBox* box : livesDisplayBoxes) box->SetNumLives(0, true);
}

void LivesDisplayController::SetPlayerLives(int networkNumber, int lives) {
    if (LivesDisplayBox* box = Box(networkNumber)) box->SetNumLives(lives);
}

void LivesDisplayController::SetPlayerAnimal(int networkNumber, Animals animal) {
    if (LivesDisplayBox* box = Box(networkNumber)) box->Initialize(animal);
}

// Only sets the flag; the box shows or hides its button at its next update.
void LivesDisplayController::SetCanRespawn(int networkNumber, bool canRespawn) {
    if (LivesDisplayBox* box = Box(networkNumber)) box->CanRespawn = canRespawn;
}

void LivesDisplayController::SetRespawnButtonFill(int networkNumber, float fill) {
    if (LivesDisplayBox* box = Box(networkNumber)) box->FillRespawnButton(fill);
}

void LivesDisplayController::SetLocalController(int networkNumber, Controller* controller) {
    if (LivesDisplayBox* box = Box(networkNumber)) box->SetLocalController(controller);
}

void LivesDisplayController::GiveEveryoneLives(int lives) {
    const Ref<IRoundControl> control = IRoundControl::Current();
    if (!control) return;
    for (GamePlayer* player : control->CurrentPlayerQueue()) {
        // The queue may hold null entries.
        if (!player) continue;
        player->lives = lives;
        SetPlayerLives(player->networkNumber, lives);
    }
}

void LivesDisplayController::OnStartNewMatch() {
    const GameSettings& settings = GameSettings::GetInstance();
    if (settings.respawnMode == RespawnMode::Off) return;
    const Ref<IRoundControl> control = IRoundControl::Current();
    if (!control) return;
    for (GamePlayer* player : control->CurrentPlayerQueue()) {
        if (player) SetPlayerAnimal(player->networkNumber, player->PickedAnimal);
    }
    GiveEveryoneLives(settings.numRespawns);
}

// The flags are cleared under every respawn mode, before the mode is looked at; modes that don't
// deal per round keep the lives left over.
void LivesDisplayController::OnStartNewRound() {
    for (LivesDisplayBox* box : livesDisplayBoxes) box->CanRespawn = false;
    const GameSettings& settings = GameSettings::GetInstance();
    if (settings.respawnMode == RespawnMode::LivesPerRound || settings.respawnMode == RespawnMode::RespawnsPerRound) {
        GiveEveryoneLives(settings.numRespawns);
    }
}

}  // namespace brambleton
