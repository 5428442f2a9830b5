/*
 * Holds a character that touches the cannon, counts down, then throws it along the line from the
 * cannon's centre to its launch target; shots near the middle are thrown the same way, without the
 * wait. Trigger callbacks only fill two lists, one of characters and one of shots. `Act` then
 * works through both once a step while the cannon is not paused. A character's entry outlives its
 * launch, which keeps the cannon from swallowing it again at once. Animations for characters go
 * through the network surrogate when there is one, and `Act` plays them from there at its end.
 */
#include "game/pieces/transport/animal_cannon.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tags/tag.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/projectile.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr AnimatorId AddTrigger = "Add";
constexpr AnimatorId LaunchTrigger = "Launch";
constexpr AnimatorId ShootProjectileTrigger = "ShootProjectile";

/// What a character fired from the muzzle needs above it there, so as not to come out inside a wall.
constexpr float MuzzleHeadroom = 1;

// False for a collider without a `CollisionTag`. A match on any one of `tags` is enough, so a
// caller that needs two tags together must ask twice, as `OnTriggerStay` does.
bool HasTags(const Collider& collider, Tag tags) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag && tag->ContainsAnyTag(tags);
}

/// The character whose body this collider is: its own object is a child or a grandchild of the character's.
Ref<Character> CharacterOfBody(const Collider& collider) {
    const Ref<Object> parent = collider.GetObject().Parent();
    if (!parent) return {};
    Ref<Character> character = parent->Find<Character>();
    if (!character && parent->Parent()) character = parent->Parent()->Find<Character>();
    return character;
}

}  // namespace

REGISTER_COMPONENT(AnimalCannon);
REGISTER_COMPONENT(CannonProjectileTrigger);

void AnimalCannon::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("cannonAnimator", cannonAnimator);
    fields.Required("LaunchTarget", LaunchTarget);
    fields.Optional("smokeTransform", smokeTransform);
    fields.Optional("blurTransform", blurTransform);
    fields.Optional("defaultSmokeColor", defaultSmokeColor);
    fields.Optional("TimeToLaunch", TimeToLaunch);
    fields.Optional("LaunchAnticipation", LaunchAnticipation);
    fields.Optional("boosterCenter", boosterCenter);
    fields.Optional("boostCooldownTime", boostCooldownTime);
    fields.Optional("boostRadius", boostRadius);
    fields.Optional("boostCharacterStrength", boostCharacterStrength);
    fields.Optional("boostProjectileStrength", boostProjectileStrength);
    fields.Optional("boostAngle", boostAngle);
    // Nothing here calls `SmookPoofSpawn`; registering it as an operation is what lets the launch
    // clip reach it.
    fields.Operation<&AnimalCannon::SmookPoofSpawn>("SmookPoofSpawn");
}

void AnimalCannon::OnCreate() {
    ActiveBlock::OnCreate();
    if (AllAnimalCannon.capacity() < 128) AllAnimalCannon.reserve(128);
    AllAnimalCannon.push_back(Ref<AnimalCannon>(this));
    nextSmokeColor = defaultSmokeColor;
}

void AnimalCannon::OnDestroy() {
    ActiveBlock::OnDestroy();
    std::erase_if(AllAnimalCannon, [this](const Ref<AnimalCannon>& c) { return !c || c.Get() == this; });
}

void AnimalCannon::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    // Worked out once the base class has placed the piece, and later given to characters as they
    // are fired. With the cannon at x 5 and the target at x 6 it is 1; a target straight above has
    // an equal x and gives -1.
    facingDirection = LaunchPosition().x > GetObject().Position().x ? 1 : -1;
}

Vec3 AnimalCannon::LaunchPosition() const {
    // Without a target this is the cannon's own position, so the throw has no length and neither
    // characters nor shots get any speed from it.
    return LaunchTarget ? LaunchTarget->Position() : GetObject().Position();
}

// ---- Characters

void AnimalCannon::OnTriggerStay(Collider& other) {
    if (!isActive || !HasTags(other, Tag::Player) || !HasTags(other, Tag::Body)) return;
    const Ref<Character> chr = CharacterOfBody(other);
    // `InCannon` rules out a character that is being held, and `InfoOf` one that this cannon has
    // fired but still lists. As this runs on stay and not on enter, a character refused now can
    // still be loaded later without leaving the trigger.
    if (!chr || chr->InCannon() || chr->Frozen() || !chr->HasAuthority() || chr->Success() || InfoOf(*chr)) return;
    Load(*chr);
}

void AnimalCannon::Load(Character& chr) {
    chr.ResetPhysicsVariablesForCannon();
    chr.Freeze(true, true, true);
    chr.PositionCharacter(GetObject().Position(), false);
    // The entry starts with `added` false; its countdown begins at the next `ProcessChrsInCannon`,
    // not here.
    chrsInCannonData.emplace_back(Ref<Character>(&chr), ChrCannonInfo{});
    chr.SetInCannon(true);
    Audio::Post("SFX_Pieces_Cannon_Load_Player", GetObject());
}

AnimalCannon::ChrCannonInfo* AnimalCannon::InfoOf(const Character& chr) {
    for (auto& [inside, info] : chrsInCannonData) {
        if (inside.Get() == &chr) return &info;
    }
    return nullptr;
}

bool AnimalCannon::Holds(const Character& chr) const {
    return std::ranges::any_of(chrsInCannonData, [&](const auto& entry) { return entry.first.Get() == &chr; });
}

// Takes each entry through its stages on one clock. The first step sets it to -`TimeToLaunch`, the
// launch comes when it reaches 0, and from there it counts the wait before re-entry. With the
// defaults it starts at -0.5, the launch animation is set off just after -0.2, about 0.3 seconds
// in, and the shot follows at 0.
void AnimalCannon::ProcessChrsInCannon() {
    if (Paused()) return;
    // A character may be lost in the middle of this: its respawn or destruction takes it out.
    for (size_t index = 0; index < chrsInCannonData.size(); ++index) {
        const Ref<Character> chr = chrsInCannonData[index].first;
        ChrCannonInfo& info = chrsInCannonData[index].second;
        if (!chr) {
            // Removal waits until the loop is over, so that dropping finished entries does not
            // shift the ones still to be visited.
            chrsToRemoveFromCannon.push_back(chr);
            continue;
        }
        info.time += Time::StepLength;
        if (!info.added) {
            info.added = true;
            info.time = -TimeToLaunch;
            chr->SetInCannon(true);
            chr->ForceAllowSuicideFor(TimeToLaunch);
            if (NetSurrogate) {
                NetSurrogate->SetTriggerVal();
            } else if (cannonAnimator) {
                cannonAnimator->SetTrigger(AddTrigger);
            }
        } else if (info.launched) {
            // Until this period is over the entry stays listed, and `OnTriggerStay` refuses the
            // character while it is still leaving the cannon.
            if (info.time >= GameSettings::GetInstance().cannonRentryTimeOutPeriod)
                chrsToRemoveFromCannon.push_back(chr);
        } else {
            if (info.time > -LaunchAnticipation && !info.anticipation) {
                info.anticipation = true;
                if (NetSurrogate) {
                    // Counts launches up rather than setting a flag; `Act` compares the number
                    // with the last one it saw and plays the launch when they differ.
                    NetSurrogate->SetIntVal(NetSurrogate->IntVal() + 1);
                } else if (cannonAnimator) {
                    cannonAnimator->SetTrigger(LaunchTrigger);
                }
                // Fully transparent unless a colour entry matches the character's sprite; if
                // several match, the last one wins. `SmookPoofSpawn` uses the colour up.
                nextSmokeColor = Color(0, 0, 0, 0);
                for (const GameSettings::animalColors& colors : GameSettings::GetInstance().characterColors) {
                    if (colors.type == chr->CharacterSprite) nextSmokeColor = colors.mainColor;
                }
            }
            if (info.time >= 0) {
                info.time = 0;
                // Set before `Launch`, because the call may lead to this entry being erased, after
                // which `info` must not be touched.
                info.launched = true;
                Launch(*chr);
            }
        }
    }
    for (const Ref<Character>& chr : chrsToRemoveFromCannon) {
        std::erase_if(chrsInCannonData, [&](const auto& entry) { return entry.first == chr; });
    }
    chrsToRemoveFromCannon.clear();
}

void AnimalCannon::Launch(Character& chr) {
    // A dying character gets half the holding time added to its death timer, 0.25 seconds with the
    // default `TimeToLaunch`.
    if (chr.Dying()) chr.AddDeathTimerTimer(TimeToLaunch * 0.5f);
    chr.PositionCharacter(GetObject().Position(), false);
    chr.GetObject().SetPosition(GetObject().Position());
    // Has to come before `ShootCharacter`, since unfreezing takes away speed and would undo the
    // impulse.
    chr.Unfreeze();
    chr.SetFacing(facingDirection);
    chr.ResetPhysicsVariablesForCannon();
    ShootCharacter(chr);
}

void AnimalCannon::ShootCharacter(Character& character) {
    character.SetInCannon(false);
    character.ClearVelocity();
    const Vec3 along = LaunchPosition() - GetObject().Position();
    // The push grows with the distance to the target: at strength 10, a target 1.5 units away
    // gives an impulse of 15.
    character.AddImpulse(boostCharacterStrength * Vec2(along), 0, false);
    character.EnableBoostEffect(GameSettings::GetInstance().boostEffectDuration);
    // Without room the character is still fired with the same impulse, but starts from the
    // cannon's centre instead of the muzzle.
    if (HasRoomAboveMuzzle()) {
        character.PositionCharacter(LaunchPosition(), false);
        character.GetObject().SetPosition(LaunchPosition());
    }
    character.AudioEventExact(ShotSound(character));
}

bool AnimalCannon::HasRoomAboveMuzzle() const {
    // A cannon mirrored by a negative y scale has its visible top on the other side, so the ray is
    // turned round to match.
    const Vec3 up = GetObject().LocalScale().y < 0 ? -GetObject().Up() : GetObject().Up();
    const std::optional<CastHit> hit = Physics::CastRay(Vec2(LaunchPosition()), Vec2(up), MuzzleHeadroom,
                                                        {LayerMask::Named({"Default", "Fixed", "Placed"})});
    // Only an object whose tag starts with "Solid" blocks the muzzle; hitting nothing, or
    // something with another tag, counts as room.
    return !hit || !hit->collider || !hit->collider->GetObject().Tag().starts_with("Solid");
}

std::string AnimalCannon::ShotSound(const Character& chr) const {
    // A zombie is a ghost too, so it is heard as one.
    if (chr.isGhost) return "SFX_Pieces_Cannon_Shoot_Player_Ghost";
    if (chr.isZombie) return "SFX_Pieces_Cannon_Shoot_Player_Zombie";
    if (chr.AgonyStarted()) return "SFX_Pieces_Cannon_Shoot_Player_Agony";
    return "SFX_Pieces_Cannon_Shoot_Player_" + std::string(chr.CharacterSFXNameNoCustom());
}

// Also drops characters already fired and only waiting out their re-entry period, so this cannon's
// list no longer keeps them from being loaded.
void AnimalCannon::CancelLaunch() {
    for (const auto& [chr, info] : chrsInCannonData) {
        if (!chr) continue;
        // One already fired is in flight: unfreezing it would take away its speed.
        if (chr->Frozen()) chr->Unfreeze();
        chr->SetInCannon(false);
    }
    chrsInCannonData.clear();
}

void AnimalCannon::RemoveCharacterFromCannon(Character& chr) {
    if (chr.Frozen()) chr.Unfreeze();
    std::erase_if(chrsInCannonData, [&](const auto& entry) { return entry.first.Get() == &chr; });
}

void AnimalCannon::OnCharacterRespawned(Character& chr) {
    for (const Ref<AnimalCannon>& cannon : AllAnimalCannon) {
        if (cannon && cannon->Holds(chr)) cannon->RemoveCharacterFromCannon(chr);
    }
}

// ---- Shots

void AnimalCannon::OnProjectileEnterTrigger(Collider& other) {
    if (!isActive) return;
    const Ref<Projectile> projectile = other.FindInParents<Projectile>();
    if (!projectile) return;
    Audio::Post("SFX_Pieces_Cannon_Load_Projectile", GetObject());
    // A shot may enter with more than one collider, and must be listed only once.
    if (std::ranges::find(trackedProjectiles, projectile) == trackedProjectiles.end()) {
        trackedProjectiles.push_back(projectile);
    }
}

void AnimalCannon::OnProjectileExitTrigger(Collider& other) {
    if (const Ref<Projectile> projectile = other.FindInParents<Projectile>())
        std::erase(trackedProjectiles, projectile);
}

float AnimalCannon::GetCooldownTime(const Object& object) const {
    for (const auto& [boosted, cooldown] : coolDowns) {
        if (boosted.Get() == &object) return cooldown.time;
    }
    return -1;
}

void AnimalCannon::ShootProjectile(Projectile& projectile) {
    // As with characters, speed is strength times distance to the target, so moving the target
    // changes both aim and force.
    const Vec2 velocity = boostProjectileStrength * Vec2(LaunchPosition() - GetObject().Position());
    Object& shot = projectile.GetObject();
    if (boosterCenter) shot.SetPosition(Vec3(boosterCenter->Position2D(), shot.Position().z));
    shot.SetAngle(Projectile::GetZRotForVelocity(velocity));
    projectile.SetVelocity(velocity);
    // Replaces any older entry, so a shot has one cooldown and `GetCooldownTime` cannot find a
    // stale one.
    std::erase_if(coolDowns, [&](const auto& entry) { return entry.first.Get() == &shot; });
    coolDowns.emplace_back(Ref<Object>(&shot), CooldownInfo{});
    // Set directly on the local animator, without the surrogate, because every peer flies the
    // shots itself.
    if (cannonAnimator) cannonAnimator->SetTrigger(ShootProjectileTrigger);
    Audio::Post("SFX_Pieces_Cannon_Shoot_Projectile", GetObject());
    // Each pass costs the shot a twentieth of its lifespan, 0.15 seconds of the default 3, so
    // cannons facing each other cannot keep it going forever.
    projectile.ModifyLifespan(0.05f);
}

// ---- The step

void AnimalCannon::Act(float deltaTime) {
    if (Paused()) return;
    ProcessChrsInCannon();

    for (auto& [boosted, cooldown] : coolDowns) cooldown.time += deltaTime;
    // Once its entry is gone a shot reads -1 and may be fired again, by default 0.3 seconds after
    // the last time.
    std::erase_if(coolDowns, [&](const auto& entry) { return !entry.first || entry.second.time >= boostCooldownTime; });

    // Pooled shots that ended inside are gone without a word.
    std::erase_if(trackedProjectiles, [](const Ref<Projectile>& shot) { return !shot || !shot->Flying(); });
    const Vec2 center = boosterCenter ? boosterCenter->Position2D() : GetObject().Position2D();
    // Loops over a copy, as firing moves the shot and the trigger callbacks may change the list.
    // The references need no null check because the line above has just dropped the empty ones.
    for (const Ref<Projectile>& projectile : std::vector(trackedProjectiles)) {
        if (glm::distance(projectile->GetObject().Position2D(), center) > boostRadius) continue;
        // An entry made in this step reads 0, which would pass, but it is aged above 0 before the
        // next step gets here.
        if (GetCooldownTime(projectile->GetObject()) <= 0) ShootProjectile(*projectile);
    }

    if (!NetSurrogate) return;
    if (NetSurrogate->TriggerVal() && cannonAnimator) cannonAnimator->SetTrigger(AddTrigger);
    if (NetSurrogate->IntVal() != netSurrogateLaunchInt) {
        netSurrogateLaunchInt = NetSurrogate->IntVal();
        if (cannonAnimator) cannonAnimator->SetTrigger(LaunchTrigger);
    }
}

void AnimalCannon::SmookPoofSpawn() {
    SmokePool& smoke = SmokePool::Instance();
    smoke.SpawnSmokeTransform(SmokeType::ANIMALCANNON_SMOKE, smokeTransform ? *smokeTransform : GetObject());
    smoke.SpawnSmokeTransform(SmokeType::ANIMLACANNON_BLUR, blurTransform ? *blurTransform : GetObject(),
                              nextSmokeColor);
    // The character's colour serves for one blast only; the next starts from the default again.
    nextSmokeColor = defaultSmokeColor;
}

// ---- Phases

void AnimalCannon::Reset() {
    ActiveBlock::Reset();
    CancelLaunch();
    trackedProjectiles.clear();
    coolDowns.clear();
}

void AnimalCannon::DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) {
    // Characters are let go before the base class destroys the piece, or they would stay frozen
    // with no cannon left to fire them.
    CancelLaunch();
    ActiveBlock::DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
}

void AnimalCannon::Pause() {
    ActiveBlock::Pause();
    // `Act` stops the countdown while paused, so the animation must stand still too, to stay in
    // step with the launch.
    if (cannonAnimator) cannonAnimator->SetSpeed(0);
}

void AnimalCannon::Unpause() {
    ActiveBlock::Unpause();
    if (cannonAnimator) cannonAnimator->SetSpeed(1);
}

void CannonProjectileTrigger::Describe(Fields& fields) {
    fields.Required("animalCannon", animalCannon);
}

// Passes what meets this object's own collider on to the cannon, which sorts out whether it is a
// shot.
void CannonProjectileTrigger::OnTriggerEnter(Collider& other) {
    if (animalCannon) animalCannon->OnProjectileEnterTrigger(other);
}

void CannonProjectileTrigger::OnTriggerExit(Collider& other) {
    if (animalCannon) animalCannon->OnProjectileExitTrigger(other);
}

}  // namespace brambleton
