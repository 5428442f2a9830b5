#include "game/character/character.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/transform_sync.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/enum_names.h"
#include "engine/system/log.h"
#include "game/character/art/name_tag.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/player.h"
#include "game/core/round_control.h"
#include "game/core/rules/game_settings.h"
#include "game/core/rules/modifiers.h"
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

const std::vector<Ref<Character>>& Character::AllCharacters() {
    return allCharacters;
}

void Character::Describe(Fields& fields) {
    fields.Optional("CharacterSprite", CharacterSprite);
    fields.Optional("Active", Active);
    fields.Optional("tuning", tuning);
    fields.Optional("CharacterControlClonerInput", CharacterControlClonerInput);
    fields.Required("nameTag", nameTag);
    DescribeColliders(fields);
    DescribeLife(fields);
}

void Character::OnCreate() {
    allCharacters.push_back(this);
    chrRigidBody = Find<Body>();
    smoothSync = Find<TransformSync>();
    cachedPlayerColliders = FindAllInChildren<Collider>(Inactive::Include);
    DeadColliderInitialPosition = DeadCollider->GetObject().LocalPosition();
    nameTagPlace = nameTag->GetObject().LocalPosition();
    AFKWarningPlace = AFKWarningCanvas->LocalPosition();
    DeadColliderSwitch(false, false);
    SetPlayerPlayerColliders(false, ColliderStates::Standing);
    frozen = true;
    visible = true;
    CreateArt();
    CreateLife();
}

void Character::OnStart() {
    holdingRespawns = false;
    ChangeListener(true);
    SetSprites(CharacterSprite);
    SetupJetPackArt(false);
    if (associatedGamePlayer) SetOutfitsFromArray(associatedGamePlayer->characterOutfitsList);
    Audio::SetSwitch("Character", EnumName(CharacterSprite), GetObject());
    StopMovementSounds();
    if (HasAuthority() && FindPlayerOnSpawn) {
        Log::Info("{} Finding player {}", GetObject().Name(), localNumber);
        CmdSetLocalPlayerID(localNumber);
    }
    setRaycastsEnabled(picked);
    if (CharacterControlClonerInput) tuning.SharedCharacterTuning::operator=(CharacterControlClonerInput->tuning);
}

void Character::OnDestroy() {
    std::erase(allCharacters, Ref<Character>(this));
    ChangeListener(false);
    StopMovementSoundsLocally();
    SetJetpackEmitting(false);
}

void Character::OnUpdate() {
    lastJumpDownTimer += Time::Delta();
    if (cameraChangeTimeout > 0) cameraChangeTimeout -= Time::UnscaledDelta();
    if (HasAuthority()) SetBubble("BubbleOn", dancing && Modifiers::GetInstance().DanceInvincibility(), playerColor);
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

    if (HasPlayer() && !IsRemote()) {
        fullUpdate();
    } else if (isReplay) {
        replayUpdate();
    } else {
        clientUpdate(true);
    }

    if (HasAuthority() && WantsToRetry && !disabled && GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE) {
        KillCharacter(DeathCause::Of(DeathKind::Retry), true, 0, true);
        SetLocalDeadCmdDead();
    }
    pushedByDoorThisFrame = false;
    sharedOnGround = onGround;
}

void Character::OnLateUpdate() {
    sprite->SetEnabled(visible && !bodyHidden);
    if (HasJetpack()) JetPackSR->SetEnabled(visible);
    if (waitingForExtraCorpse) TryLinkExtraCorpse();
    Tint();
    LiftOverheadSigns();
}

void Character::ResetVariables() {
    input.ClearEdges();
    wallJumpThisFrame = false;
    Head->Clear();
    HazardHead->Clear();
    impulseAdded = std::max(impulseAdded - Time::StepLength, 0.0f);

    if (nonLocalColliderMode == NonLocalColliderMode::PickedNonLocal) {
        const Vec3 position = GetObject().Position();
        lastInheritedMotion = Vec2(position - previousPosition) / Time::StepLength;
        previousPosition = position;
    } else {
        lastInheritedMotion = effects.baseMotion;
    }
    effects.RemoveAll();
    ShareJetpackState();
}

void Character::SetAssociatedLobbyPlayer(LobbyPlayer* player) {
    associatedLobbyPlayer = player;
}

void Character::SetAssociatedGamePlayer(GamePlayer* player) {
    associatedGamePlayer = player;
}

void Character::ShowName(const std::string& name) {
    if (nameTag) nameTag->setNameBoxText(name, this);
}

void Character::SetFollowedBy(ZoomCamera& camera, bool followed) {
    if (followed) {
        camera.AddTarget(*this);
    } else {
        camera.RemoveTarget(*this);
    }
}

bool Character::IsRemote() const {
    return (associatedGamePlayer && !associatedGamePlayer->IsLocalPlayer()) ||
           (associatedLobbyPlayer && !associatedLobbyPlayer->IsLocalPlayer());
}

SaveFileData* Character::LocalSave() const {
    return LocalPlayer ? StatTracker::Instance().GetSaveFileDataForLocalPlayer(LocalPlayer->Number, true) : nullptr;
}

bool Character::Invincible() const {
    return (isGhost && !isZombie) || invincibleTimer > 0 || (dancing && Modifiers::GetInstance().DanceInvincibility());
}

bool Character::Invisible() const {
    if (!picked) return false;
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (currentAnim == AnimState::IDLE) return modifiers.InvisibleWhenStationary();
    if (currentAnim == AnimState::DIE || currentAnim == AnimState::WIN) {
        return modifiers.InvisibleWhenStationary() && modifiers.InvisibleWhenMoving();
    }
    return modifiers.InvisibleWhenMoving();
}

bool Character::IsDeadAndSettled() const {
    return (dead && deathTimer > tuning.minDeathDelay && deathSettleTimer > tuning.deathSettleTimeMax) ||
           deathTimer > tuning.maxDeathDelay || boringDeathTimer > tuning.boringDeathTimerLimit;
}

bool Character::RunTimerHit() const {
    const Ref<IRoundControl> match = IRoundControl::Current();
    return match && match->IsRunClockTripped();
}

float Character::AnimatorSpeed() const {
    return isZombie ? Modifiers::GetInstance().zombieAnimatorSpeed : 1;
}

bool Character::HasJetpack() {
    const bool has = pickedUpJetpack || Modifiers::GetInstance().JetpackMode();
    if (std::exchange(JetPackArtEnabled, has) != has) SetupJetPackArt(has);
    return has;
}

void Character::SetJetpackEmitting(bool onOff) {
    if (!onOff || disabled) {
        if (JetpackParticles) JetpackParticles->Stop();  // Its destroy hook may come after that of the art.
        if (std::exchange(jetpacking, false)) Audio::Post("SFX_Char_Jetpack_Stop", GetObject());
        return;
    }
    if (!JetpackParticles->IsEmitting()) {
        JetpackParticles->Play();
        if (!std::exchange(jetpacking, true)) Audio::Post("SFX_Char_Jetpack_Start", GetObject());
    }
    if (jetpacking) Audio::SetParameter("Jetpack_Vertical_Speed", lastVelocity.y, GetObject());
}

void Character::ShareJetpackState() {
    const LobbyManager* lobby = LobbyManager::instance();
    if (lastJetpackState == jetpacking || !lobby || !lobby->IsInOnlineGame()) return;
    if (HasAuthority()) {
        CmdSetRemoteJetpackState(jetpacking);
    } else {
        SetJetpackEmitting(lastJetpackState);
    }
    lastJetpackState = jetpacking;
}

void Character::SetReverb(bool on) {
    if (on != reverb) Audio::Post(on ? "In_Enclosed_Area" : "Out_Enclosed_Area", GetObject());
    reverb = on;
}

void Character::StopMovementSounds() {
    for (std::string_view suffix : MovementStopSounds) audioEvent(suffix);
}

void Character::StopMovementSoundsLocally() {
    const std::string_view stem = CharacterSFXName();
    if (stem.empty()) return;
    for (std::string_view suffix : MovementStopSounds) Audio::Post(fmt::format("SFX_{}{}", stem, suffix), GetObject());
}

}  // namespace brambleton
