/*
 * Runs a block that breaks by stages and then falls, with the damage number shared through the
 * network surrogate. The trigger components report touches, and BlockHit writes the next stage to
 * the surrogate rather than to the block. The step then notices that the surrogate's number
 * differs from damageLevel and applies sound, picture and shaking, and at the destroyed stage
 * starts the fall. Between changes the step rests, so whatever changes the damage must wake it.
 * SetDamageLevel is the silent way in: it writes both numbers together.
 */
#include "game/pieces/platforms/blocks/crumbling_block.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/net/network_surrogate.h"

namespace brambleton {

REGISTER_COMPONENT(CrumblingBlock);
REGISTER_COMPONENT(CrumblingBlockCharacterTrigger);
REGISTER_COMPONENT(CrumblingBlockProjectileTrigger);

namespace {

/// Damage this high came from a bomb: it is taken even by an idle block, and always destroys it.
constexpr int BombDamageThreshold = 10;

/// Lifts a falling block over every other piece.
constexpr int FallingSortOrderRise = 10000;

constexpr float DustSeconds = 0.5f;

bool ModeIs(std::initializer_list<GameMode> modes) {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return std::ranges::find(modes, mode) != modes.end();
}

}  // namespace

void CrumblingBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("Delay", Delay);
    fields.Optional("fallDelay", fallDelay);
    fields.Optional("colliderOffDelay", colliderOffDelay);
    fields.Optional("XAxis_VelocityTriggerValue", XAxis_VelocityTriggerValue);
    fields.Optional("YAxis_VelocityTriggerValue", YAxis_VelocityTriggerValue);
    fields.Required("mainArtSprite", mainArtSprite);
    fields.Optional("gravityValue", gravityValue);
    fields.Optional("gravityFloor", gravityFloor);
    fields.Optional("crumbleParticles", crumbleParticles);
    fields.Optional("particleColor", particleColor);
    fields.Required("artReference", artReference);
    fields.Optional("crumbleFPS", crumbleFPS);
    fields.Optional("AllowReset", AllowReset);
    fields.Operation<&CrumblingBlock::DisableSolidCollider>("DisableSolidCollider");
}

void CrumblingBlock::OnStart() {
    ActiveBlock::OnStart();
    rb = Find<Body>();
    animator = FindInChildren<Animator>();
    if (crumbleParticles) {
        crumbleParticles->emission = false;
        crumbleParticles->color = Gradient(particleColor);
    }
    if (NetSurrogate) NetSurrogate->SetIntVal(initialDamage);
}

void CrumblingBlock::OnPieceStep() {
    HearSurrogate();
    const float deltaTime = Time::Delta();
    // FollowSurrogate must run first, as it can start the fall in this same step; its false also
    // holds back a fall in an idle block.
    if (FollowSurrogate(deltaTime) && falling && !Paused()) Fall(deltaTime);
    // Until the surrogate's number changes, a hit is proposed or the damage is set, there is nothing to do.
    if (Settled()) RestInStep();
}

// The surrogate can be replaced, so the step compares it with the one last heard and moves the
// connection over. Without that connection a resting block would sleep through damage from other
// peers.
void CrumblingBlock::HearSurrogate() {
    if (heardSurrogate == NetSurrogate) return;
    if (heardSurrogate) heardSurrogate->onIntChanged.Disconnect(*this);
    heardSurrogate = NetSurrogate;
    if (heardSurrogate) heardSurrogate->onIntChanged.Connect(*this, [this] { WakeInStep(); });
}

bool CrumblingBlock::FollowSurrogate(float deltaTime) {
    if (!NetSurrogate) return true;
    // On the first step with a surrogate the block's own level is written to it once; from then on
    // the surrogate leads.
    if (!surrogateSynced) {
        NetSurrogate->SetIntVal(damageLevel);
        surrogateSynced = true;
    }
    const int damage = NetSurrogate->IntVal();
    // While the block is idle a number of 1 is left waiting, but 10 goes through.
    if (!Active() && damage < BombDamageThreshold) return false;
    if (damage != damageLevel) TakeDamageFromSurrogate(damage);
    // For Delay seconds after a stage is taken, new hits are refused, so one long touch does not
    // run through all stages at once.
    if (DamageResultDelay) {
        collideTime += deltaTime;
        if (collideTime >= Delay) DamageResultDelay = false;
    }
    return true;
}

// Rest is allowed only when nothing is timed and both numbers agree. An idle block with damage
// still waiting is not settled, and keeps stepping until it can take it.
bool CrumblingBlock::Settled() const {
    if (falling || DamageResultDelay) return false;
    return !NetSurrogate || (surrogateSynced && NetSurrogate->IntVal() == damageLevel);
}

void CrumblingBlock::TakeDamageFromSurrogate(int damage) {
    damageLevel = damage;
    // In these modes the damage becomes the level that ResetDamage returns to.
    if (AllowReset && ModeIs({GameMode::CREATIVE, GameMode::PARTY})) initialDamage = damageLevel;
    DamageResultDelay = true;
    collideTime = 0;
    StartRoutine(emitParticles());
    ApplyDamageLevelSprite(damageLevel);
    if (damageLevel == 2) {
        Audio::Post("SFX_Pieces_CrumbleBlock_02", GetObject());
        if (animator) animator->SetTrigger("ShakeMed");
    } else if (damageLevel == 1) {
        Audio::Post("SFX_Pieces_CrumbleBlock_01", GetObject());
        // The levels are matched exactly up to here, while the next branch takes everything from
        // the destroyed level up, so a bomb's large number starts the fall directly.
        if (animator) animator->SetTrigger("Shake");
    } else if (damageLevel >= DestroyedDamageLevel) {
        Audio::Post("SFX_Pieces_CrumbleBlock_03", GetObject());
        falling = true;
        fallTime = 0;
        if (animator) animator->SetTrigger("ShakeHard");
        // The rise is added to the present base: 5 becomes 10005.
        spriteSortOrder.setSortOrder(spriteSortOrder.currentBaseOrder + FallingSortOrderRise);
    }
}

void CrumblingBlock::Fall(float deltaTime) {
    // Marked from the first step of the fall, so a carrier's Enable no longer revives it.
    if (!AllowReset || (NetSurrogate && NetSurrogate->IntVal() > BombDamageThreshold)) markedForDestruction = true;
    fallTime += deltaTime;
    if (fallTime > fallDelay) {
        if (!fallAudioPlayed) {
            Audio::Post("SFX_Pieces_CrumbleBlock_Break", GetObject());
            fallAudioPlayed = true;
        }
        if (GetObject().Position().y > gravityFloor) {
            // Speed is updated before position. With gravityValue -10 and steps of 0.1 the speed
            // is -1 and the block sinks 0.1, then -2 and 0.2; the value must be negative for it to
            // fall.
            velocityY += gravityValue * deltaTime;
            // It stops on the floor itself, so that every peer has it in the same place, whenever each saw it fall.
            Vec2 position = GetObject().Position2D() + Vec2{0, velocityY * deltaTime};
            position.y = std::max(position.y, gravityFloor);
            if (rb) {
                rb->MoveTo(position);
            } else {
                GetObject().SetPosition(position);
            }
            if (!artReference.Crumbling.empty()) {
                const int last = static_cast<int>(artReference.Crumbling.size()) - 1;
                // At fallTime 1, fallDelay 0.5 and 12 pictures a second this is frame 6; with only
                // five pictures the clamp holds it at index 4, the last.
                const int frame = static_cast<int>(std::floor((fallTime - fallDelay) * crumbleFPS));
                mainArtSprite->image = artReference.Crumbling[std::clamp(frame, 0, last)];
            }
        }
    }
    // Measured from the start of the fall, not from the end of fallDelay, so the colliders can go
    // before the block moves.
    if (fallTime > colliderOffDelay) SwitchColliderTo(ColliderModeEnum::NoColliders);
}

void CrumblingBlock::CharacterTrigger(Character* chr) {
    if (!Active() || DamageResultDelay || !NetSurrogate || !chr) return;
    // Either axis above its own limit is enough. The previous velocity is tested too, so a
    // character already slowed by the contact still counts.
    const auto fastEnough = [this](Vec2 velocity) {
        return std::abs(velocity.x) > XAxis_VelocityTriggerValue || std::abs(velocity.y) > YAxis_VelocityTriggerValue;
    };
    if (fastEnough(chr->Velocity()) || fastEnough(chr->previousVelocity())) BlockHit();
}

// Activity is not tested here; an idle block's step leaves the proposed number waiting.
void CrumblingBlock::ProjectileTrigger() {
    if (!DamageResultDelay && NetSurrogate) BlockHit();
}

void CrumblingBlock::BlockHit() {
    // A hit only proposes the next stage, and only once the last proposal has come back: two peers hitting at once
    // break it by one stage.
    if (damageLevel != NetSurrogate->IntVal()) return;
    WakeInStep();
    DamageResultDelay = true;
    NetSurrogate->SetIntVal(damageLevel + 1);
}

// Writes the amount outright, without waiting for an earlier proposal. The step then takes it like
// any other change.
void CrumblingBlock::AddBombDamage(int damageAmount) {
    if (NetSurrogate) NetSurrogate->SetIntVal(damageAmount);
    if (ModeIs({GameMode::FREEPLAY})) initialDamage = damageAmount;
}

void CrumblingBlock::SetInitialDamageLevel(int damage, bool allowDamageReset) {
    Log::Info("Setting initial damage level: {}", damage);
    initialDamage = damage;
    SetDamageLevel(damage);
    AllowReset = allowDamageReset;
    ApplyDamageLevelSprite(damage);
}

// Both numbers are set together, so the next step sees no difference and plays no sound, dust or
// shake. The waiting time is ended as well, so the block can be hit at once.
void CrumblingBlock::SetDamageLevel(int damage) {
    WakeInStep();
    if (NetSurrogate) NetSurrogate->SetIntVal(damage);
    damageLevel = damage;
    ApplyDamageLevelSprite(damage);
    DamageResultDelay = false;
    collideTime = Delay;
    // A block that is set to destroyed does not fall: it is put on the floor straight away.
    if (damage == DestroyedDamageLevel) {
        const Vec3 position = GetObject().Position();
        GetObject().SetPosition(Vec3{position.x, gravityFloor, position.z});
    }
}

void CrumblingBlock::ApplyDamageLevelSprite(int damage) {
    if (!mainArtSprite) return;
    switch (damage) {
        case 0: mainArtSprite->image = artReference.hold; break;
        case 1: mainArtSprite->image = artReference.broken1; break;
        case 2: mainArtSprite->image = artReference.broken2; break;
        case 3:
            if (!artReference.Crumbling.empty()) mainArtSprite->image = artReference.Crumbling.front();
            break;
        // Levels above 3, such as those from bombs, leave the picture as it is.
        default: break;
    }
}

void CrumblingBlock::ResetDamage() {
    Protected = false;
    falling = false;
    fallAudioPlayed = false;
    fallTime = 0;
    velocityY = 0;
    // The return to the placed position must come before SetDamageLevel, which may move the block
    // to the floor again when the initial level is the destroyed one.
    GetObject().SetPosition(ToVec3(OriginalPosition, 0));
    // Reads the old level, so it has to stand before SetDamageLevel overwrites it. Only a
    // destroyed block needs its colliders back, and the phase decides which set.
    if (damageLevel == DestroyedDamageLevel && AllowReset) {
        if (Ref<IRoundControl> control = IRoundControl::Current()) {
            const GamePhase phase = control->Phase();
            const bool running = phase == GamePhase::PLAY || phase == GamePhase::SUDDENDEATH;
            SwitchColliderTo(running ? ColliderModeEnum::RunPhase : ColliderModeEnum::PlacedPhase);
        }
    }
    SetDamageLevel(initialDamage);
}

// In the other modes, or without AllowReset, the damage survives the reset.
void CrumblingBlock::Reset() {
    if (AllowReset && ModeIs({GameMode::CHALLENGE, GameMode::FREEPLAY})) {
        ResetDamage();
    } else if (falling) {
        // The end of the run cuts the fall short at a height of each peer's own, and the block would hang there until
        // the next run: it finishes it at once.
        const Vec3 position = GetObject().Position();
        GetObject().SetPosition(Vec3{position.x, gravityFloor, position.z});
    }
}

void CrumblingBlock::DisableSolidCollider() {
    SwitchColliderTo(ColliderModeEnum::NoColliders);
}

// Holds only the animation; the fall is held by the Paused test in the step.
void CrumblingBlock::Pause() {
    if (animator) animator->SetSpeed(0);
}

void CrumblingBlock::Unpause() {
    if (animator) animator->SetSpeed(1);
}

// OnStart switches the emission off, so dust appears only for the half second after a stage is
// taken. A block without particles ends here at once.
Routine CrumblingBlock::emitParticles() {
    if (!crumbleParticles) co_return;
    crumbleParticles->emission = true;
    crumbleParticles->Play();
    co_await Seconds(DustSeconds);
    crumbleParticles->emission = false;
}

void CrumblingBlockCharacterTrigger::Describe(Fields& fields) {
    fields.Required("crumblingblock", crumblingblock);
}

// The character is looked for above the collider that entered, and anything else is ignored.
void CrumblingBlockCharacterTrigger::OnTriggerEnter(Collider& other) {
    if (Ref<Character> character = other.FindInParents<Character>()) crumblingblock->CharacterTrigger(character.Get());
}

void CrumblingBlockProjectileTrigger::Describe(Fields& fields) {
    fields.Required("crumblingblock", crumblingblock);
}

// Every collider that enters counts as a projectile; no test of its kind is made here.
void CrumblingBlockProjectileTrigger::OnTriggerEnter(Collider&) {
    crumblingblock->ProjectileTrigger();
}

}  // namespace brambleton
