// From the fatal touch, through dying, to being dead. The player's own peer decides each of these.

#include <utility>

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_connection.h"
#include "engine/net/net_lobby.h"
#include "engine/physics/body.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/death_causes.h"
#include "game/character/life/point_awards.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/command_refusal.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/players/game_player.h"
#include "game/pieces/collision/check_colliding_player.h"

namespace brambleton {

namespace {

constexpr float RestingSpeed = 0.01f;

}  // namespace

// `force` overrides invincibility and nothing else: a character that is dying, has won or awaits
// its respawn is still passed over. A dead one can be killed again only as a zombie.
void Character::KillCharacter(const DeathCause& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force) {
    if (!HasAuthority() || life->dying || (life->dead && !isZombie) || life->success || succeeding ||
        life->awaitingRespawn)
        return;
    if (force || !Invincible()) setupDeath(cause, deathFreezeOn, causedByPlayerNumber);
}

void Character::KillCharacter(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force) {
    KillCharacter(DeathCauses::Named(cause), deathFreezeOn, causedByPlayerNumber, force);
}

void Character::DieIfTouchingHazard() {
    const CheckCollidingPlayer& checker = CheckerAtHazard();
    // A zombie has died once already, so `LocallyDead` says nothing about its second death and its
    // own flag is asked.
    const bool finished = isZombie ? zombieLocallyDead : LocallyDead;
    if (!checker.Hazard || succeeding || life->success || life->dying || finished || life->awaitingRespawn) return;
    // Invincibility does not help against a pit.
    if (Invincible() && !checker.DeathPit) return;

    const DeathCause& cause = checker.HazardCause;
    setupDeath(cause, cause.freezesOnImpact, checker.HazardPlacedByPlayer);
}

// The lower body goes first. The upper one is returned even if it touches nothing, so callers that
// need a hazard must check `Hazard` themselves.
const CheckCollidingPlayer& Character::CheckerAtHazard() const {
    return LowerBodyCollider->Hazard ? *LowerBodyCollider : *UpperBodyCollider;
}

void Character::OnHitLevelBottom() {
    if (life->awaitingRespawn) return;
    if (!life->dead && !life->dying) {
        KillCharacter(DeathCause::Of(DeathKind::Falling), false, 0, false);
    } else if (isGhost) {
        SetLocalDeadCmdDead();
    }
    // Also set for a body that falls out of the level after dying, which keeps MoveDeadBody from
    // starting its jetpack spiral.
    diedInPit = true;
}

void Character::OnRunTimerHit() {
    if (life->dying || life->dead || succeeding || life->success) return;
    KillCharacter(DeathCause::Of(DeathKind::RunTimer), false, 0, false);
    // Declares the death at once, without the settling that UpdateDying waits for and whatever the
    // behaviour after death is.
    SetLocalDeadCmdDeadAvoidRespawn();
}

// Runs on the owner when it dies and on the other peers through RpcSetupDeath, so all show the
// same death. Only the owner goes on to announce it.
void Character::setupDeath(const DeathCause& cause, bool deathFreezeOn, int causedByPlayerNumber) {
    LastDeath = cause;
    diedInPit = cause.IsPit();
    // A fall starts with part of the wait already served: with a head start of 1 and a
    // `maxDeathDelay` of 3, at most 2 seconds remain. `diedInPit` must be set before this, and
    // TakeFatalBlow reads it too.
    life->deathTimer = diedInPit ? common->tuning.fallingDeathSpeedUpAmount : 0;
    if (control->input.suicide && GameSettings::GetInstance().GameMode() != GameMode::CHALLENGE)
        life->backDownOnEnable = true;

    if (!cause.sound.empty()) audioEvent(cause.sound, cause.kind == DeathKind::Lava);
    StopMovementSounds();
    AnimatorTrigger(AnimParam::DEATHTRIGGER);
    HideAFKWarning();

    TakeFatalBlow(deathFreezeOn);
    if (HasAuthority()) AnnounceDeath(cause, deathFreezeOn, causedByPlayerNumber);
}

void Character::TakeFatalBlow(bool deathFreezeOn) {
    life->fatalPoint = CheckerAtHazard().HazardPoint;
    // No push for a fall into a pit, nor for a body that an impulse is already flinging.
    if (!diedInPit && !AffectedByImpulse()) {
        const Vec2 away = GetObject().Position2D() - life->fatalPoint;
        // The push never points downward: a body at (3, -4) from the fatal point is pushed along
        // (1, 0).
        const Vec2 direction = Normalized(Vec2(away.x, std::max(away.y, 0.0f)));
        ApplyPhysicsModifier(
            {PhysicsModifier::ModType::BaseMotion, common->tuning.DEATHFORCE, direction, &GetObject()});
    }

    DeadColliderSwitch(true, true);
    movement->loGravity = true;
    // The velocity is kept in `deathPauseVel` before it is zeroed, since EndDeathFreeze gives it
    // back. A body under a fresh impulse is not frozen.
    if (deathFreezeOn && contact->impulseAdded < SpentCooldown) {
        life->deathFrozen = true;
        life->deathPauseVel = chrRigidBody->Velocity();
        chrRigidBody->SetVelocity({});
    }
}

void Character::AnnounceDeath(const DeathCause& cause, bool deathFreezeOn, int causedByPlayerNumber) {
    if (SaveFileData* save = LocalSave()) DeathCauses::Record(*save, cause, CharacterSprite);

    // Sets the flag here before the host is told, so KillCharacter and DieIfTouchingHazard turn
    // down a second death right away.
    SetDying(true);
    // The host hears of the death before the trap point that it is owed, and takes only such points.
    CmdSetupDeath(cause.name, deathFreezeOn, causedByPlayerNumber);
    if (causedByPlayerNumber != networkNumber) {
        if (PointAwards* awards = PointAwards::Find()) awards->Award(PointBlockType::trap, causedByPlayerNumber);
    }
    Player* player = common->associatedGamePlayer ? common->associatedGamePlayer->LocalPlayer.Get() : nullptr;
    GameEventManager::SendEvent(PlayerKilledEvent{player, cause.name});
}

void Character::UpdateDying(Vec2& velocity) {
    life->deathTimer += Time::StepLength;
    const bool resting = std::abs(velocity.x) < RestingSpeed && std::abs(velocity.y) < RestingSpeed;
    // The time at rest adds up and is not reset by moving again, so the rest need not be in one
    // piece. A black hole counts as rest, as a body in it may never lie still.
    if (resting || contact->inBlackHole) life->deathSettleTimer += Time::StepLength;
    // Measures an unbroken fall: touching ground or wall, or jumping, sets it back to 0.
    life->boringDeathTimer =
        movement->jumping || movement->onGround || movement->onWall ? 0 : life->boringDeathTimer + Time::StepLength;

    // Ending the freeze also zeroes the death timer, so the delays below count from the release
    // and not from the blow.
    if (life->deathFrozen && life->deathTimer > common->tuning.freezeDeath) velocity = EndDeathFreeze();

    // For a zombie both flags are needed, because `LocallyDead` is left from its first death.
    const bool declared = LocallyDead && (!isZombie || zombieLocallyDead);
    if (life->waitingToTurnUndead || life->dead || succeeding || declared) return;

    // With a minimum of 1 second, a settling time of 0.5 and a maximum of 3, a body that lies
    // still from the start is declared dead just after 1 second, and one that keeps rolling just
    // after 3.
    const bool settled =
        life->deathTimer > common->tuning.minDeathDelay && life->deathSettleTimer > common->tuning.deathSettleTimeMax;
    if (settled || life->deathTimer > common->tuning.maxDeathDelay ||
        life->boringDeathTimer > common->tuning.boringDeathTimerLimit) {
        SetLocalDeadCmdDead();
    }
}

Vec2 Character::EndDeathFreeze() {
    life->deathTimer = 0;
    life->deathFrozen = false;
    const Vec2 away = GetObject().Position2D() - life->fatalPoint;
    // The upward part is never negative: an offset of (2, -1) gives the direction of (2, 2), and
    // (-3, -1) that of (-3, 1). The speed from before the freeze is added to the push.
    return life->deathPauseVel +
           Normalized(Vec2(away.x, std::abs(std::max(away.y, away.x)))) * common->tuning.DEATHFORCE;
}

// What the end of dying means depends on the behaviour after death: ghosts and zombies have
// endings of their own, and a character that respawns by itself is not declared dead here.
void Character::SetLocalDeadCmdDead() {
    const PostDeathBehaviors behavior = Modifiers::GetInstance().PostDeathBehavior();
    if (behavior == PostDeathBehaviors::Ghost) {
        EndDyingAmongGhosts();
    } else if (behavior == PostDeathBehaviors::Zombie) {
        EndDyingAmongZombies();
    } else if (!RespawnsByItself()) {
        SetLocalDeadCmdDeadAvoidRespawn();
    }
}

void Character::SetLocalDeadCmdDeadAvoidRespawn() {
    CmdSetDead(true);
    // Set here without waiting for the host, which stops UpdateDying from declaring the same death
    // in the next step.
    LocallyDead = true;
}

void Character::AddDeathTimerTimer(float time) {
    if (life->dying) life->deathTimer += time;
}

void Character::StartInvincibleTimer(float time) {
    // The longer time wins: with 2 seconds left, a request for 0.5 changes nothing.
    life->invincibleTimer = std::max(life->invincibleTimer, time);
}

// The owner changes its own copy at once and then tells the host, from which the synced field
// reaches the others.
void Character::SetDying(bool value) {
    life->dying = value;
    if (HasAuthority()) CmdSetDying(value);
}

void Character::SetDead(bool value) {
    life->dead = value;
    if (HasAuthority()) CmdSetDead(value);
}

void Character::CmdSetDying(bool value) {
    COMMAND(CmdSetDying, value);
    life->dying = value;
}

void Character::CmdSetDead(bool value) {
    COMMAND(CmdSetDead, value);
    life->dead = value;
}

void Character::CmdSetupDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber) {
    COMMAND(CmdSetupDeath, cause, deathFreezeOn, causedByPlayerNumber);
    if (!MayTellOfDeath(cause, causedByPlayerNumber)) return;
    // A death by one's own trap earns its owner nothing, so the host keeps no point open for it.
    const bool firstWord = !std::exchange(life->deathHeard, true);
    // `deathHeard` stays set, so a repeated report of the death opens no second point for the
    // trap's owner.
    if (firstWord && causedByPlayerNumber != networkNumber) {
        const NetConnection* owner = Net::CommandSender();
        // A death without a sender comes from the host itself and is noted under 0.
        MessageLedger::Instance().NoteDeath(owner ? owner->Id() : 0, causedByPlayerNumber);
    }
    RpcSetupDeath(cause, deathFreezeOn, causedByPlayerNumber);
}

bool Character::MayTellOfDeath(const std::string& cause, int causedByPlayerNumber) const {
    // Without a sender the host is calling for itself, and its word is not checked.
    if (!Net::CommandSender()) return true;
    // A trap's owner is a player of the match, or none for the level's own; the host keeps a point open for them.
    if (causedByPlayerNumber < 0 || causedByPlayerNumber > NetLobby::SlotCount) {
        RefuseCommand("Character:CmdSetupDeath",
                      fmt::format("Character {} may not die by a trap of player {}: players are 1 to {}, or 0 for "
                                  "the level",
                                  GetNetId(), causedByPlayerNumber, NetLobby::SlotCount));
        return false;
    }
    // The goal is no way to die, and a run that ended in it counts as won.
    if (DeathCauses::Named(cause).kind == DeathKind::Won) {
        RefuseCommand("Character:CmdSetupDeath",
                      fmt::format("Character {} may not die of \"{}\": it is reaching the goal", GetNetId(), cause));
        return false;
    }
    return true;
}

void Character::RpcSetupDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber) {
    REMOTE_CALL(RpcSetupDeath, cause, deathFreezeOn, causedByPlayerNumber);
    // The owner went through setupDeath before it sent the command; a second run would start its
    // death timer again and repeat the push.
    if (!HasAuthority()) setupDeath(DeathCauses::Named(cause), deathFreezeOn, causedByPlayerNumber);
}

void Character::ForceDeathVelocity(Vec2 velocity) {
    // Replaces the velocity that EndDeathFreeze hands back, so it shows only once a freeze ends.
    life->deathPauseVel = velocity;
}

bool Character::Dying() const {
    return life->dying;
}

bool Character::Dead() const {
    return life->dead;
}

bool Character::DeathFrozen() const {
    return life->deathFrozen;
}

bool Character::AgonyStarted() const {
    return life->agonyStarted;
}

bool Character::IsDeadAndDiedInPit() const {
    return life->dead && diedInPit;
}

}  // namespace brambleton
