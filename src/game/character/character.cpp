/*
 * Runs a character's life cycle: it registers and sets up the character, advances it each step and
 * answers questions about its state. OnStep picks one of three updates, for a local player, a
 * replay or a character driven from elsewhere, and OnLateUpdate then settles what is visible. The
 * data lies in separate state objects made in the constructor, which the other sources of this
 * class share. Code that needs every character goes through AllCharacters, which OnCreate and
 * OnDestroy keep current.
 */
#include "game/character/character.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/name_tag.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/movement/character_raycaster.h"
#include "game/character/replay/character_replay_state.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/collision/collision_piece.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr std::string_view MovementStopSounds[] = {"_Move_Stop", "_Sprint_Stop", "_Dance_Stop", "_WallSlideStop"};

std::vector<Ref<Character>> allCharacters;

}  // namespace

REGISTER_COMPONENT(Character);

Character::Character()
    : common(std::make_unique<CommonState>()),
      control(std::make_unique<ControlState>()),
      movement(std::make_unique<MovementState>()),
      contact(std::make_unique<ContactState>()),
      life(std::make_unique<LifeState>()),
      items(std::make_unique<ItemState>()),
      replay(std::make_unique<ReplayState>()),
      look(std::make_unique<LookState>()) {}

// Defined here, where the state types are complete, since unique_ptr needs that to delete them.
Character::~Character() = default;

const std::vector<Ref<Character>>& Character::AllCharacters() {
    return allCharacters;
}

void Character::Describe(Fields& fields) {
    fields.Optional("CharacterSprite", CharacterSprite);
    fields.Optional("Active", Active);
    fields.Optional("tuning", common->tuning);
    fields.Optional("CharacterControlClonerInput", common->CharacterControlClonerInput);
    fields.Required("nameTag", nameTag);
    DescribeColliders(fields);
    DescribeLife(fields);
}

// Joins the shared list first, so the character can be found before OnStart has run. The starting
// places of the dead collider, name tag and warning are noted before DeadColliderSwitch is called,
// and colliders are gathered with the inactive ones included. The character begins frozen.
void Character::OnCreate() {
    allCharacters.push_back(this);
    chrRigidBody = Find<Body>();
    common->smoothSync = Find<TransformSync>();
    contact->cachedPlayerColliders = FindAllInChildren<Collider>(Inactive::Include);
    contact->DeadColliderInitialPosition = DeadCollider->GetObject().LocalPosition();
    common->nameTagPlace = nameTag->GetObject().LocalPosition();
    common->AFKWarningPlace = items->AFKWarningCanvas->LocalPosition();
    DeadColliderSwitch(false, false);
    SetPlayerPlayerColliders(false, ColliderStates::Standing);
    control->frozen = true;
    look->visible = true;
    CreateArt();
    CreateLife();
}

void Character::OnStart() {
    life->holdingRespawns = false;
    ChangeListener(true);
    SetSprites(CharacterSprite);
    SetupJetPackArt(false);
    // A character without a game player keeps the outfits that it has.
    if (common->associatedGamePlayer) SetOutfitsFromArray(common->associatedGamePlayer->characterOutfitsList);
    Audio::SetSwitch("Character", EnumName(CharacterSprite), GetObject());
    StopMovementSounds();
    if (HasAuthority() && FindPlayerOnSpawn) {
        Log::Info("{} Finding player {}", GetObject().Name(), localNumber);
        CmdSetLocalPlayerID(localNumber);
    }
    setRaycastsEnabled(picked);
    // The qualified assignment copies only the SharedCharacterTuning part; whatever else this
    // character's tuning holds stays its own. It happens once, so later changes to the source do
    // not arrive through it.
    if (common->CharacterControlClonerInput)
        common->tuning.SharedCharacterTuning::operator=(common->CharacterControlClonerInput->common->tuning);
}

void Character::OnDestroy() {
    std::erase(allCharacters, Ref<Character>(this));
    ChangeListener(false);
    // Posts the stop events straight to Audio instead of going through audioEvent as OnStart does.
    StopMovementSoundsLocally();
    SetJetpackEmitting(false);
}

void Character::OnUpdate() {
    control->lastJumpDownTimer += Time::Delta();
    // Runs on unscaled time, so slowed time does not lengthen the timeout, whereas the jump timer
    // above follows game time.
    if (control->cameraChangeTimeout > 0) control->cameraChangeTimeout -= Time::UnscaledDelta();
    if (HasAuthority())
        SetBubble(BubbleParameter, movement->dancing && Modifiers::GetInstance().DanceInvincibility(),
                  common->playerColor);
    UpdateNameTag();
    FadeNameTag();
    AnimateIceStreaks();
    TrackIdleness();
}

void Character::OnStep() {
    UpdateColliders();
    Left->RaycastUpdate();
    Right->RaycastUpdate();
    Feet->RaycastUpdate();

    // Both tests are needed: IsRemote is also false for a character without any player, which must
    // go on to the replay or client update.
    if (HasPlayer() && !IsRemote()) {
        fullUpdate();
    } else if (replay->isReplay) {
        replayUpdate();
    } else {
        clientUpdate(true);
    }

    // A retry is carried out by the authority alone, and only in challenge mode.
    if (HasAuthority() && WantsToRetry && !control->disabled &&
        GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE) {
        KillCharacter(DeathCause::Of(DeathKind::Retry), true, 0, true);
        SetLocalDeadCmdDead();
    }
    // Cleared after the update, so a push noted since the last step is still seen by this one.
    pushedByDoorThisFrame = false;
    movement->sharedOnGround = movement->onGround;
}

void Character::OnLateUpdate() {
    // Two separate reasons can hide the body: look->visible, and an outfit that replaces it, which
    // OnOutfitsUpdated records in bodyHidden. The jetpack follows only the first.
    look->sprite->SetEnabled(look->visible && !bodyHidden);
    if (HasJetpack()) look->JetPackSR->SetEnabled(look->visible);
    if (life->waitingForExtraCorpse) TryLinkExtraCorpse();
    Tint();
    LiftOverheadSigns();
}

void Character::ResetVariables() {
    control->input.ClearEdges();
    movement->wallJumpThisFrame = false;
    Head->Clear();
    HazardHead->Clear();
    // Wears off with time: each call takes one step's length away and stops at zero.
    contact->impulseAdded = std::max(contact->impulseAdded - Time::StepLength, 0.0f);

    // For a picked non-local character, the motion is worked out from how far it moved: 0.1 units
    // in a step of 0.02 seconds gives 5 units per second. Otherwise it comes from the gathered
    // effects, which have to be read before RemoveAll below.
    if (contact->nonLocalColliderMode == NonLocalColliderMode::PickedNonLocal) {
        const Vec3 position = GetObject().Position();
        contact->lastInheritedMotion = Vec2(position - movement->previousPosition) / Time::StepLength;
        movement->previousPosition = position;
    } else {
        contact->lastInheritedMotion = contact->effects.baseMotion;
    }
    contact->effects.RemoveAll();
    ShareJetpackState();
}

void Character::SetAssociatedLobbyPlayer(LobbyPlayer* player) {
    common->associatedLobbyPlayer = player;
}

void Character::SetAssociatedGamePlayer(GamePlayer* player) {
    common->associatedGamePlayer = player;
}

void Character::ShowName(const std::string& name) {
    if (nameTag) nameTag->setNameBoxText(name, this);
}

void Character::SetFollowedBy(ZoomCamera& camera, bool followed) {
    camera.SetFollowing(*this, followed);
}

// One non-local association is enough, be it the game player or the lobby player. With neither set
// the answer is false.
bool Character::IsRemote() const {
    return (common->associatedGamePlayer && !common->associatedGamePlayer->IsLocalPlayer()) ||
           (common->associatedLobbyPlayer && !common->associatedLobbyPlayer->IsLocalPlayer());
}

// Null unless LocalPlayer is set, so callers have to check it.
SaveFileData* Character::LocalSave() const {
    return LocalPlayer ? StatTracker::Instance().GetSaveFileDataForLocalPlayer(LocalPlayer->Number, true) : nullptr;
}

bool Character::Invincible() const {
    // A ghost is invincible, but not one that is a zombie as well; that one needs the timer or the
    // dance.
    return (isGhost && !isZombie) || life->invincibleTimer > 0 ||
           (movement->dancing && Modifiers::GetInstance().DanceInvincibility());
}

bool Character::Invisible() const {
    if (!picked) return false;
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (look->currentAnim == AnimState::IDLE) return modifiers.InvisibleWhenStationary();
    // Dying and winning count as neither standing nor moving, so both modifiers have to be on to
    // hide them.
    if (look->currentAnim == AnimState::DIE || look->currentAnim == AnimState::WIN) {
        return modifiers.InvisibleWhenStationary() && modifiers.InvisibleWhenMoving();
    }
    return modifiers.InvisibleWhenMoving();
}

bool Character::IsDeadAndSettled() const {
    // The minimum delay and the settling time must both have passed. The last two limits each end
    // the wait alone: with a maxDeathDelay of 5, a deathTimer of 5.1 is enough even if the body
    // has not settled.
    return (life->dead && life->deathTimer > common->tuning.minDeathDelay &&
            life->deathSettleTimer > common->tuning.deathSettleTimeMax) ||
           life->deathTimer > common->tuning.maxDeathDelay ||
           life->boringDeathTimer > common->tuning.boringDeathTimerLimit;
}

bool Character::RunTimerHit() const {
    const Ref<IRoundControl> match = IRoundControl::Current();
    return match && match->IsRunClockTripped();
}

float Character::AnimatorSpeed() const {
    return isZombie ? Modifiers::GetInstance().zombieAnimatorSpeed : 1;
}

// Not a pure query: when the answer differs from the last one, it also sets up or removes the
// jetpack's art. Storing the new value in the same step keeps that to once per change.
bool Character::HasJetpack() {
    const bool has = items->pickedUpJetpack || Modifiers::GetInstance().JetpackMode();
    if (std::exchange(look->JetPackArtEnabled, has) != has) SetupJetPackArt(has);
    return has;
}

void Character::SetJetpackEmitting(bool onOff) {
    // A disabled character is treated as switched off whatever was asked. The exchange posts the
    // stop sound only if the jetpack was running, so repeated calls stay silent.
    if (!onOff || control->disabled) {
        if (look->JetpackParticles) look->JetpackParticles->Stop();  // Its destroy hook may come after that of the art.
        if (std::exchange(items->jetpacking, false)) Audio::Post("SFX_Char_Jetpack_Stop", GetObject());
        return;
    }
    if (!look->JetpackParticles->IsEmitting()) {
        look->JetpackParticles->Play();
        if (!std::exchange(items->jetpacking, true)) Audio::Post("SFX_Char_Jetpack_Start", GetObject());
    }
    if (items->jetpacking) Audio::SetParameter("Jetpack_Vertical_Speed", movement->lastVelocity.y, GetObject());
}

void Character::ShareJetpackState() {
    const LobbyManager* lobby = LobbyManager::instance();
    // Runs only in an online game and only when the two flags differ.
    if (items->lastJetpackState == items->jetpacking || !lobby || !lobby->IsInOnlineGame()) return;
    if (HasAuthority()) {
        CmdSetRemoteJetpackState(items->jetpacking);
    } else {
        // Without authority, lastJetpackState is the state to be reached rather than the one last
        // sent. The assignment below then brings both flags together: if a disabled character
        // refuses to start, both end up false.
        SetJetpackEmitting(items->lastJetpackState);
    }
    items->lastJetpackState = items->jetpacking;
}

void Character::SetReverb(bool on) {
    // Posts on a change only, so it can be called repeatedly with the same value.
    if (on != look->reverb) Audio::Post(on ? "In_Enclosed_Area" : "Out_Enclosed_Area", GetObject());
    look->reverb = on;
}

void Character::StopMovementSounds() {
    for (std::string_view suffix : MovementStopSounds) audioEvent(suffix);
}

void Character::StopMovementSoundsLocally() {
    const std::string_view stem = CharacterSFXName();
    // Without a stem there is no event to name. With a stem of "Horse", the first suffix would
    // give "SFX_Horse_Move_Stop".
    if (stem.empty()) return;
    for (std::string_view suffix : MovementStopSounds) Audio::Post(fmt::format("SFX_{}{}", stem, suffix), GetObject());
}

Ref<LobbyPlayer> Character::AssociatedLobbyPlayer() const {
    return common->associatedLobbyPlayer;
}

Ref<GamePlayer> Character::AssociatedGamePlayer() const {
    return common->associatedGamePlayer;
}

const CharacterTuning& Character::Tuning() const {
    return common->tuning;
}

bool Character::HasPlayer() const {
    return common->associatedGamePlayer || common->associatedLobbyPlayer;
}

}  // namespace brambleton
