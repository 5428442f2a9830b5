// Ghosts, with the bodies that they leave behind, and zombies.

#include "engine/anim/animator.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/net/players/game_player.h"
#include "game/stage/effects/fly.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {

namespace {

constexpr float ZombieInvincibility = 1;  ///< Seconds.
constexpr int MostFlies = 3;

}  // namespace

// A living character's first death outside a pit splits it into ghost and corpse, unless it is
// already locally dead or respawns by itself. A pit leaves no body to split, so that death is
// final, as is a ghost's own. A ghost that wants to retry, or a living character that respawns by
// itself, is spared the final step.
void Character::EndDyingAmongGhosts() {
    if (!isGhost && !diedInPit) {
        if (!LocallyDead && !RespawnsByItself()) TriggerSoulExtraction();
        return;
    }
    if (isGhost ? WantsToRetry : RespawnsByItself()) return;
    SetLocalDeadCmdDeadAvoidRespawn();
    isGhost = false;
}

// The first death raises a zombie, except in a pit, after reaching the goal or when retrying.
// Those cases, and a zombie's own death, are final unless the character respawns by itself.
void Character::EndDyingAmongZombies() {
    if (!isZombie && !succeeding && !diedInPit && !WantsToRetry) return TriggerZombification();
    if (RespawnsByItself()) return;
    SetLocalDeadCmdDeadAvoidRespawn();
    // LocallyDead is already true of a risen zombie, so its final death needs a flag of its own.
    zombieLocallyDead = true;
    isGhost = false;
}

void Character::TriggerSoulExtraction() {
    // The corpse copies this character's position and facing, so it is asked for before the ghost
    // rises.
    CmdSpawnExtraCorpse();
    CmdComeBackAsGhost();
    // Set at once on the owner; the rising itself waits for RpcComeBackAsGhost, where RiseAgain
    // clears waitingToTurnUndead.
    isGhost = LocallyDead = life->waitingToTurnUndead = true;
}

void Character::TriggerZombification() {
    CmdComeBackAsZombie();
    isZombie = life->waitingToTurnUndead = true;
    zombieLocallyDead = false;
    life->suicideTimer = 0;
}

// The part that ghosts and zombies share. Both end up with isGhost and LocallyDead set and with
// the living colliders back. The callers then settle `dead`: true for a ghost, false for a zombie.
void Character::RiseAgain(std::string_view sound) {
    audioEvent(sound, true);
    life->waitingToTurnUndead = life->dying = life->deathFrozen = false;
    LocallyDead = isGhost = true;
    life->deathPauseVel = {};
    DeadColliderSwitch(false, false);
    KeepInView();
}

void Character::ComeBackAsGhost() {
    RiseAgain("_Respawn_Ghost");
    life->dead = true;
}

void Character::ComeBackAsZombie() {
    RiseAgain("_Respawn_Zombie");
    life->dead = false;
    isZombie = true;
    CreateFlies();
    StartInvincibleTimer(ZombieInvincibility);
    if (!HasJetpack()) ForceJump();
    look->animator->SetSpeed(AnimatorSpeed());
    EnableZombieOutfit(true);
}

void Character::ReturnToTheLiving() {
    isGhost = isZombie = zombieLocallyDead = life->waitingToTurnUndead = false;
    DestroyFlies();
    EnableZombieOutfit(false);
}

void Character::CreateFlies() {
    // The limit is drawn afresh before each fly, which makes two the likeliest number.
    for (int made = 0; made < Random().Range(1, MostFlies + 1); ++made) {
        const Ref<Fly> fly =
            life->zombieFlieTemplate.Instantiate({.position = GetObject().Position(), .rotation = NoRotation});
        fly->Initialize(*this);
        life->spawnedFlies.push_back(fly);
    }
}

void Character::DestroyFlies() {
    // The list is emptied before the flies go, and a fly that is already gone is skipped.
    for (const Ref<Fly>& fly : std::exchange(life->spawnedFlies, {})) {
        if (fly) fly->GetObject().Destroy();
    }
}

// Runs on the host before the corpse is spawned, and again on a peer when TryLinkExtraCorpse finds
// its copy. Needs an associated game player, which both callers check first.
void Character::BecomeCorpseOf(const Character& ghost) {
    common->associatedGamePlayer = ghost.common->associatedGamePlayer;
    CharacterSprite = common->associatedGamePlayer->PickedAnimal;
    networkNumber = common->associatedGamePlayer->networkNumber;
    localNumber = common->associatedGamePlayer->localNumber;
    FindPlayerOnSpawn = false;
    // isExtraCorpse must be set before Enable runs, or a corpse with authority would be enabled as
    // a played character and send commands.
    picked = isExtraCorpse = true;
    GetObject().SetName(EnumName(CharacterSprite));
    SetOutfitsFromArray(common->associatedGamePlayer->characterOutfitsList);

    Enable(false);
    PositionCharacter(ghost.GetObject().Position(), false);
    movement->facing = ghost.movement->flipSpriteX;
    TurnArt();
    // Enable has just restored the living colliders, so the dead state and the dead collider have
    // to come after it.
    life->dying = life->dead = true;
    DeadColliderSwitch(true, true);
}

void Character::CmdSpawnExtraCorpse() {
    COMMAND(CmdSpawnExtraCorpse);
    if (!common->associatedGamePlayer) return;

    const Ref<Character> corpse = Template<Character>(GetObject().TemplateName()).Instantiate();
    // Dressed and placed before Net::Spawn, so that the corpse is complete when it enters the
    // network.
    corpse->BecomeCorpseOf(*this);
    Net::Spawn(corpse->GetObject(), common->associatedGamePlayer->PlayerConnection());
    RpcOnExtraCorpseSpawned();
}

void Character::RpcOnExtraCorpseSpawned() {
    REMOTE_CALL(RpcOnExtraCorpseSpawned);
    // Only notes that a corpse is due. The flag stays set until TryLinkExtraCorpse finds one with
    // the same network number.
    life->waitingForExtraCorpse = true;
}

void Character::TryLinkExtraCorpse() {
    const auto found = std::ranges::find_if(AllCharacters(), [&](const Character* other) {
        return other != this && other->isExtraCorpse && other->networkNumber == networkNumber &&
               !other->IsBeingDestroyed();
    });
    if (found == AllCharacters().end() || !common->associatedGamePlayer) return;

    extraCorpse = *found;
    extraCorpse->BecomeCorpseOf(*this);
    extraCorpse->soul = this;
    // The jetpack passes to the body: the exchange clears it on the ghost, so the two never both
    // hold it.
    extraCorpse->items->pickedUpJetpack = std::exchange(items->pickedUpJetpack, false);
    life->waitingForExtraCorpse = false;
}

void Character::CmdClearExtraCorpse() {
    COMMAND(CmdClearExtraCorpse);
    if (!extraCorpse) return;

    // The link is cleared before the object is destroyed, so it doesn't point to a body that is
    // going.
    Object& body = std::exchange(extraCorpse, nullptr)->GetObject();
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, body.Position());
    body.Destroy();
}

void Character::CmdComeBackAsGhost() {
    COMMAND(CmdComeBackAsGhost);
    RpcComeBackAsGhost();
}

void Character::RpcComeBackAsGhost() {
    REMOTE_CALL(RpcComeBackAsGhost);
    // Runs on the owner too, unlike RpcEnable, because TriggerSoulExtraction has set flags there
    // but not yet raised the ghost.
    ComeBackAsGhost();
}

void Character::CmdComeBackAsZombie() {
    COMMAND(CmdComeBackAsZombie);
    life->deathHeard = false;
    RpcComeBackAsZombie();
}

void Character::RpcComeBackAsZombie() {
    REMOTE_CALL(RpcComeBackAsZombie);
    ComeBackAsZombie();
}

}  // namespace brambleton
