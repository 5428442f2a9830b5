// Spending a life on another go.

#include "engine/net/net_call.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/lives_display.h"
#include "game/character/life/running_match.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/players/game_player.h"
#include "game/pieces/transport/animal_cannon.h"
#include "game/pieces/transport/teleporter.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/level.h"

namespace brambleton {

namespace {

constexpr float RespawnInvincibility = 1;  ///< Seconds, like the next.
constexpr float PromptDelay = 0.5f;
constexpr float PuffScale = 0.5f;

}  // namespace

// A character without a player has no lives to spend, so each way to a respawn that asks here is
// closed to it.
bool Character::HasLifeLeft() const {
    return common->associatedGamePlayer && common->associatedGamePlayer->lives > 0;
}

// Covers LivesPerRound alone, where a death leads straight to the next life. A peer without
// authority only reports whether a life is left, so the caller gets an answer while the respawn is
// started in one place.
bool Character::RespawnsByItself() {
    if (!RunningMatch::IsVersus() || GameSettings::GetInstance().respawnMode != RespawnMode::LivesPerRound)
        return false;

    // The host sees a zombie fall out of the level too, and must not spend a second life on it.
    return HasAuthority() ? AttemptRespawn() : HasLifeLeft();
}

// Clears the dying state here at once and leaves the rest to the host: CmdRespawn leads to
// RpcRespawn and then Respawn, where the life is taken. With 1 life the check passes and Respawn
// brings it to 0; the next attempt returns false.
bool Character::AttemptRespawn() {
    if (!HasLifeLeft()) return false;
    SetupClientRespawn();
    CmdRespawn();
    return true;
}

// Runs twice on the peer that asks, first in AttemptRespawn and again in Respawn, so whatever is
// added here must bear repeating.
void Character::SetupClientRespawn() {
    life->dying = life->dead = false;
    // LocallyDead stays true although dying and dead are cleared: the character is not yet back in
    // play.
    LocallyDead = life->awaitingRespawn = true;
    Teleporter::OnCharacterRespawned(*this);
    AnimalCannon::OnCharacterRespawned(*this);
}

// The character is disabled while it is put at its new place and enabled after that. The smoke
// reads its position after SpawnCharacter, and the invincible second starts only once the
// character is enabled.
void Character::Respawn() {
    SetupClientRespawn();
    LoseLife();
    Disable(true);
    if (const Level* level = RunningMatch::Layout()) level->SpawnCharacter(*this, 0.0f);
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, GetObject().Position(), PuffScale);
    Enable(true);
    StartInvincibleTimer(RespawnInvincibility);

    KeepInView();
    // Each peer has its own camera, so only the one with authority over this character goes back
    // to its normal view.
    if (ZoomCamera* camera = RunningMatch::GameCamera(); camera && HasAuthority()) {
        camera->ForceShowAllPlayer(false);
        camera->RecheckLocalOnly();
    }
    audioEvent("_Respawn_Normal", true);
    // Waits half a second, then chooses the offer anew. The life is already spent by then, so the
    // prompt goes by the lowered count.
    StartRoutine(WaitAndUpdateHoldBIndicator());
}

void Character::KeepInView() {
    if (ZoomCamera* camera = RunningMatch::GameCamera()) camera->AddTarget(*this);
}

Routine Character::WaitAndUpdateHoldBIndicator() {
    co_await Seconds(PromptDelay);
    UpdateHoldBIndicator();
}

// Takes one life without looking at how many are left, so a check such as HasLifeLeft belongs
// before it. The display is updated in the same step and shows no respawn on offer until
// UpdateHoldBIndicator decides again.
void Character::LoseLife() {
    if (!common->associatedGamePlayer) return;
    --common->associatedGamePlayer->lives;
    if (ILivesDisplay* display = RunningMatch::LivesDisplay()) {
        display->SetPlayerLives(common->associatedGamePlayer->networkNumber, common->associatedGamePlayer->lives);
        display->SetCanRespawn(common->associatedGamePlayer->networkNumber, false);
    }
}

void Character::CmdRespawn() {
    COMMAND(CmdRespawn);
    // Reset before the peers are told, so the first death of the new life is not taken for a
    // repeat of the last one.
    life->deathHeard = false;
    RpcRespawn();
}

void Character::RpcRespawn() {
    REMOTE_CALL(RpcRespawn);
    Respawn();
}

void Character::CmdLoseLife() {
    COMMAND(CmdLoseLife);
    RpcLoseLife();
}

void Character::RpcLoseLife() {
    REMOTE_CALL(RpcLoseLife);
    LoseLife();
}

}  // namespace brambleton
