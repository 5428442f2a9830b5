#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_id.h"
#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "game/character/anim_state.h"
#include "game/character/animals.h"
#include "game/character/character_input.h"
#include "game/character/character_tuning.h"
#include "game/character/movement/piece_effects.h"
#include "game/core/events/game_event.h"
#include "game/core/rules/modifier_modes.h"
#include "game/input/input_receiver.h"
#include "game/net/kick_reasons.h"

namespace brambleton {

class Animator;
class ArtMatcher;
class Body;
class CharacterArt;
class CharacterGapLifter;
class CharacterOpacityController;
class CharacterRaycaster;
class CheckCollidingPlayer;
class CollisionPiece;
class Controller;
class Cursor;
class Fly;
class GamePlayer;
class GhostData;
class HoldBToGiveUp;
class Label;
class LivesDisplayController;
class LobbyPlayer;
class NameTag;
class Particles;
class Player;
class SaveFileData;
class Spectator;
class Sprite;
class TransformSync;
class UsableProp;
struct QueryFilter;

/// A player's animal. Every peer has a copy; the one on its player's own peer moves, dies and wins, and tells the rest.
///
/// An operation that others must see does its work at once and, with authority, sends a command, whose remote call
/// repeats it on the other peers. The bodies lie in movement/, life/ and art/, by topic.
class Character : public NetComponent, public InputReceiver, public IGameEventListener {
public:
    using Animals = brambleton::Animals;
    using AnimState = brambleton::AnimState;
    using SecondaryAnimState = brambleton::SecondaryAnimState;
    using AnimParam = brambleton::AnimParam;

    enum class NonLocalColliderMode { Unpicked, PickedLocal, PickedNonLocal };
    enum class ColliderStates { Standing, Crouching, Dead };

    /// In order of creation.
    static const std::vector<Ref<Character>>& AllCharacters();

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    // ---- Whose it is

    /// The character moves on the peer where one of these two is a local player.
    Ref<LobbyPlayer> AssociatedLobbyPlayer() const { return associatedLobbyPlayer; }
    Ref<GamePlayer> AssociatedGamePlayer() const { return associatedGamePlayer; }
    void SetAssociatedLobbyPlayer(LobbyPlayer* player);
    void SetAssociatedGamePlayer(GamePlayer* player);

    Color PlayerColor() const { return playerColor; }
    void SetPlayerColor(Color color);
    void SetPickedImmediate(bool nowPicked);

    /// Tells the prompts whose buttons to show.
    void SetLocalController(Controller* controller);

    void CmdSetLocalPlayerID(int number);
    void CmdGetLocalController(int number);
    void CmdSetPicked(bool nowPicked);
    void RpcSetReady(bool ready);

    // Synchronised.
    int networkNumber = 0;
    int localNumber = 0;
    bool picked = false;
    bool FindPlayerOnSpawn = false;
    Animals CharacterSprite = Animals::NONE;

    Ref<Player> LocalPlayer;
    int PlayerNumber = 0;  ///< The seat of `LocalPlayer`, while that has a controller.
    std::vector<Ref<Cursor>> HoveredCursors;
    Ref<NameTag> nameTag;

    // ---- Holding and placing it

    /// A soft pause only stops the input. A hard one holds the body, which then goes on at nine tenths of its speed.
    void Pause(bool soft);
    void Unpause(bool soft);
    bool Paused() const { return paused; }
    bool SoftPaused() const { return softPause; }

    /// Neither does anything to a disabled character.
    void Freeze(bool hide, bool freezeAnimator, bool disableColliders);
    void Unfreeze();
    bool Frozen() const { return frozen; }

    const CharacterInput& Input() const { return input; }
    void ResetInput() { input.ClearEdges(); }
    void LockInputTemporarily(float duration);
    void ForceJump();
    void SitDown();
    void forceCrouchCommand();

    /// A jump, on every peer. `groundScaleOffset` lifts it so that its feet, at any size, are where they normally are.
    void PositionCharacter(Vec3 position, bool groundScaleOffset);
    void ClearVelocity();
    void RefreshScale();
    void SetLobbyCollider(bool enable);

    bool Active = false;   ///< Without it, its contact checkers notice nothing.
    bool InMenu = false;   ///< Its player is in the rules menu.
    bool Ready = false;    ///< Posing while the treehouse votes.
    bool Waiting = false;  ///< Held at the start of a run.
    bool Sitting = false;
    bool suggestDance = false;  ///< It dances instead of standing idle.
    bool pushedByDoorThisFrame = false;

    // ---- Movement

    const CharacterTuning& Tuning() const { return tuning; }

    /// As set by the last step, and by the one before.
    Vec2 Velocity() const { return lastVelocity; }
    Vec2 previousVelocity() const { return velocityBeforeLast; }

    bool OnGround() const { return onGround; }
    void SetOnGround(bool grounded) { onGround = grounded; }
    bool OnWall() const { return onWall; }
    bool CanJump() { return canJump || HasJetpack(); }
    void SetCanJump(bool can) { canJump = can; }
    bool LoGravity() const { return loGravity; }
    bool CrouchingDown() const { return crouchingDown; }
    bool forceCrouch() const { return forceCrouchTimer > 0; }
    void SetFacing(int direction) { facing = direction; }
    int FlipSpriteX() const { return flipSpriteX; }

    /// How far the player is peeking, for the camera.
    ViewDirection moveViewCurrent;

    // ---- What pieces do to it

    /// The effect lasts for one physics step.
    void ApplyPhysicsModifier(const PhysicsModifier& effect);
    void RemovePhysicsModifier(const PhysicsModifier& effect, bool removedFromDict);
    void RemoveAllPhysicsModifers() { effects.RemoveAll(); }
    const PieceEffects& Effects() const { return effects; }
    bool IsStandingOn(const Object* target) const;

    /// Refused while an earlier impulse cools down. There is no gravity during the cooldown.
    bool AddImpulse(Vec2 force, float cooldown, bool resetAirJumps);
    bool AffectedByImpulse() const { return impulseAdded > 0; }

    /// In units per second squared.
    float GetGravityModifier() const;
    void ForceGravity(GravityType gravityMode);
    void RemoveForcedGravity();
    void SetForcedGravityMultiplier(float multiplier) { forcedGravityMultiplier = multiplier; }

    bool InBlackHole() const { return inBlackHole; }
    void SetInBlackHole(bool inside);
    bool InCannon() const { return inCannon; }
    void SetInCannon(bool inside) { inCannon = inside; }
    void ResetPhysicsVariablesForCannon();
    void ForceDeathVelocity(Vec2 velocity) { deathPauseVel = velocity; }

    /// Lifts the speed limits and damps the steering, until the time is up or it touches down.
    void EnableBoostEffect(float time) { boostEffectTimer = time; }
    bool BoostEffect() const { return boostEffectTimer > 0; }

    // ---- Colliders and probes

    /// Each once. The collider need not be enabled. Only characters played on this peer, or solid to others, are found.
    static std::vector<Ref<Character>> GetCharactersInCollider(Collider& collider);

    /// These find characters' solid colliders, and every other solid collider.
    static QueryFilter GetHeadCheckContactFilter();
    static QueryFilter GetFootPhysicsContactFilter();

    Character* StandingOnCharacter() const;

    /// The bottom of the stack; itself if it stands on nobody.
    Character& StandingOnCharacterNested();
    bool IsBeingStomped() const;

    void setRaycastsEnabled(bool enabled);
    void DeadColliderSwitch(bool enabled, bool resetPosition);
    void UpperBodyEnable(bool onOff);
    void LowerBodyEnable(bool onOff);

    /// The probes keep their last results until the ignores are cleared.
    void TemporaryIgnoreCollision(const std::vector<Ref<Collider>>& colliders);
    void ClearTemporaryIgnoreCollisions();

    Ref<Body> chrRigidBody;
    Ref<CharacterRaycaster> Left, Right, Feet;
    Ref<CollisionPiece> Head, HazardHead;
    Ref<CheckCollidingPlayer> FeetPhysicsCollider, LowerBodyCollider, UpperBodyCollider;
    Ref<Collider> UpperBodyTrigger, LowerBodyTrigger, DeadCollider, LobbyCollider, coinGrabber;
    Ref<Collider> headCollider, hazardHeadcollider;

    // ---- Entering and leaving play

    /// Readies it for a run. A new character stays frozen until then.
    void Enable(bool playSound);
    void Disable(bool moveAway);
    bool Enabled() const { return !disabled; }

    // ---- Death

    /// Does nothing without authority. `force` overrides invincibility.
    void KillCharacter(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force);
    void OnHitLevelBottom();
    void OnRunTimerHit();
    bool SkipDeath();
    void AddDeathTimerTimer(float time);
    void SetLocalDeadCmdDead();
    void SetLocalDeadCmdDeadAvoidRespawn();

    bool Dying() const { return dying; }
    bool Dead() const { return dead; }
    void SetDying(bool value);
    void SetDead(bool value);
    bool DeathFrozen() const { return deathFrozen; }
    bool AgonyStarted() const { return agonyStarted; }
    bool IsDeadAndSettled() const;
    bool IsDeadAndDiedInPit() const { return dead && diedInPit; }

    bool Invincible() const;
    void StartInvincibleTimer(float time);

    std::string LastDeath;
    bool LocallyDead = false;
    bool diedInPit = false;
    float agonyTimer = 0;

    // ---- Success, respawning and giving up

    bool Success() const { return success; }
    void SetSuccess(bool value);
    void RemoveSuccess() { SetSuccess(false); }
    void OnGoalTouched(Collider& goal);

    bool AttemptRespawn();
    void SetupClientRespawn();
    void Respawn();
    void LoseLife();
    void CmdRespawn();
    void CmdLoseLife();

    void SetWantsToRetry(bool value);
    void CmdSetWantsToRetry(bool value);
    bool RunTimerHit() const;

    /// Lets a frozen character give up.
    bool ForceAllowSuicide() const { return forceAllowSuicideTimer > 0 || forceAllowSuicideTimer == Always; }
    void ForceAllowSuicideFor(float time) { forceAllowSuicideTimer = time; }
    void ForceAllowSuicidePermanently(bool on) { forceAllowSuicideTimer = on ? Always : 0; }
    void UpdateHoldBIndicator();

    int LastFlagID = -1;        ///< Synchronised.
    bool WantsToRetry = false;  ///< Synchronised.
    bool succeeding = false;
    bool lockSuicide = false;

    // ---- After death

    void TriggerSoulExtraction();
    void TriggerZombification();

    bool isGhost = false;  ///< Also set for a zombie.
    bool isZombie = false;
    bool zombieLocallyDead = false;
    bool isExtraCorpse = false;  ///< Synchronised: this is the body that a ghost left behind.
    Ref<Character> extraCorpse;
    Ref<Character> soul;

    // ---- Items

    /// Asking also brings the jetpack's art up to date.
    bool HasJetpack();
    bool Jetpacking() const { return jetpacking; }
    void SetJetpacking(bool on) { jetpacking = on; }
    void SetJetpackEmitting(bool onOff);
    void SetJetpackPickedUp(bool pickedUp) { pickedUpJetpack = pickedUp; }
    /// False when an earlier request is still out, and this one was not sent.
    bool TryPickUpJetpack(NetId jetpack);

    void CmdRequestGrabCoin(NetId coin);
    void CmdFinishedWithCoin(NetId coin);
    void CmdDroppedCoin(NetId coin, Vec2 position, bool returnToCoinSpawn);
    void CmdRequestBees(NetId beehive);

    void SetUseableProp(UsableProp* prop);
    Ref<UsableProp> GetUseableProp() const { return standingAtProp; }

    int CoinsCollected = 0;
    Ref<Object> SlowedIcon;

    // ---- Idleness

    float TimeSpentAFK() const { return afkTimer; }
    bool IsControllerAFK() const;
    bool HasExceededAFKLimit() const;
    void CmdIShouldBeKicked(KickReasons kickReason);

    // ---- Replaying a ghost

    void SetupReplay(std::shared_ptr<const GhostData> data);
    void StartReplay();
    void PauseReplay();
    void ResumeReplay();
    void StopReplay();
    bool HasReplayData() const { return replayData != nullptr; }

    // ---- Art

    /// An animal that the catalogue lacks is dressed as `NONE`.
    void SetSprites(Animals newAnimal);
    Ref<Sprite> SpriteRenderer() const { return sprite; }
    bool Visible() const { return visible; }
    void SetVisible(bool shown) { visible = shown; }

    /// By the invisibility modifier.
    bool Invisible() const;

    AnimState CurrentAnim() const { return currentAnim; }
    SecondaryAnimState SecondaryAnim() const { return secondaryAnim; }
    float AnimatorSpeed() const;
    static AnimatorId AnimToString(AnimParam param);
    void SetAnimatorInt(AnimParam param, int value);
    void SetAnimatorFloat(AnimParam param, float value);
    void AnimatorTrigger(AnimParam param);

    bool bodyHidden = false;
    Ref<CharacterOpacityController> opacityController;
    Ref<Spectator> SpectatorImage;

    // ---- Outfits

    /// An array has a place for each `OutfitType`, which holds a position in `OutfitArt`, or -1. It may be short.
    void SetOutfitsFromArray(const std::vector<int>& outfitsArray);
    std::vector<int> GetOutfitsAsArray() const;
    void TellEverybodyAboutOutfits();
    void EnableZombieOutfit(bool enable);

    /// The unlock bits of all that it wears.
    int GetOutfits() const;

    /// Call it after switching outfits on or off by hand.
    void OnOutfitsUpdated();

    Ref<ArtMatcher> OutfitArt;  ///< Empty for an animal without outfits.

    // ---- Sounds and names

    /// Posts the animal's own sound with that suffix, such as "_Jump", here and on the other peers.
    void audioEvent(std::string_view suffix, bool ignoreGhostZombie = false);
    void AudioEventExact(const std::string& name);
    std::string_view CharacterSFXName() const;
    std::string_view CharacterSFXNameNoCustom() const;

    /// In the current language; empty for `NONE`.
    std::string LocalizedName() const { return GetLocalizedAnimal(CharacterSprite, IsNamedAfterSkin()); }
    std::string LocalizedNameWinMessage() const {
        return GetLocalizedAnimalWinMessage(CharacterSprite, IsNamedAfterSkin());
    }
    static std::string GetLocalizedAnimal(Animals animal, bool altSkin);
    static std::string GetLocalizedAnimalWinMessage(Animals animal, bool altSkin);
    static std::string GetLocalizedTermInSheet(Animals animal);

    bool Reverb() const { return reverb; }
    void SetReverb(bool on);

private:
    static constexpr float Always = -1;
    static constexpr float SpentCooldown = 0.01f;  ///< Seconds; an impulse with less left no longer moves a dead body.

    /// The working values of one movement step, and a side that it may meet a wall on.
    struct Stride;
    struct Side;

    // ---- The loops: character.cpp

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    bool HasPlayer() const { return associatedGamePlayer || associatedLobbyPlayer; }
    bool IsRemote() const;
    void ResetVariables();
    void ShareJetpackState();
    void UpdateNameTag();
    void FadeNameTag();
    void ChangeListener(bool adding);

    /// Null where its player has no save on this device.
    SaveFileData* LocalSave() const;

    /// Ends the sounds of running, sprinting, dancing and sliding: on every peer, and only on this one.
    void StopMovementSounds();
    void StopMovementSoundsLocally();

    CharacterTuning tuning;
    Template<Character> CharacterControlClonerInput;
    Ref<LobbyPlayer> associatedLobbyPlayer;
    Ref<GamePlayer> associatedGamePlayer;
    Ref<TransformSync> smoothSync;
    Color playerColor;
    float hideNameTimer = 0;
    float nameBoxTimer = 0;

    // ---- Input and pauses: character_control.cpp

    void ReceiveDirection(int direction, float value);
    void ReceiveJump(const InputEvent& event);
    void ReceiveGiveUp(const InputEvent& event);
    void ReceiveRotate(const InputEvent& event, bool& held, bool& pressed);
    void checkCameraToggle();
    Routine LockInputRoutine(float duration);
    void SetInRulesMenu(bool entered);
    void HoldBody();

    CharacterInput input;
    float lastJumpDownTimer = 999;
    float cameraChangeTimeout = 0;
    Vec2 pauseVel;
    bool tempLockInput = false;
    bool paused = false;
    bool softPause = false;
    bool scoreboard = false;
    bool frozen = false;
    bool disabled = false;
    bool firstFrame = false;

    // ---- Replication: character_replication.cpp

    void DescribeSynced(SyncedState& state) override;
    void OnAuthorityGained() override;
    Routine SettleIntoAuthority();

    void RpcFindLocalPlayer(int number);
    void RpcGetLocalController(int number);
    void RpcSetRaycastsEnabled(bool enabled);
    void CmdSetPlayerColor(Color color);
    void CmdShowSprite(bool show);
    void RpcShowprite(bool show);
    void CmdFreeze();
    void RpcFreeze();
    void CmdSetLobbyCollider(bool enable);
    void RpcSetLobbyCollider(bool enable);
    void CmdPositionCharacter(Vec3 position);
    void RpcPositionCharacter(Vec3 position);
    void CmdSetScaleX(int scaleX);
    void CmdSetRemoteJetpackState(bool on);
    void RpcSetRemoteJetpackState(bool on);

    // ---- Movement: movement/

    void fullUpdate();
    void clientUpdate(bool doPhysics);
    bool MayMove();
    void CountDownTimers();
    void LookAhead();
    void TrackSteeringTime();
    Vec2 InheritedMotion() const;
    Vec2 CarriedMotion() const { return effects.baseMotion + InheritedMotion(); }
    void SenseLanding();
    void SenseGround(Stride& stride);
    void SenseWall();
    void SenseHead(const Stride& stride);
    void ExtendClaws(const Stride& stride);
    float FrictionValue() const;
    float WindExposure() const;
    void ChoosePosture(Stride& stride);
    void CrouchOrLookUp();
    void Dance();
    void StandUpIfThereIsRoom(Stride& stride);
    void SetStanding(bool standing);
    bool IsSomethingOverhead() const;
    void HoldPose(Vec2& velocity);
    void Celebrate(Vec2& velocity);
    void FlyWinSpiral(Vec2& velocity);
    void StrikePose(AnimState state);

    void MoveAlive(Stride& stride);
    void TrackGroundAndWall();
    void Run(Stride& stride);
    bool TurnsInPlace() const;
    void TurnOnGround(int direction);
    void PlayRunningSounds(const Stride& stride);
    void StopRunningSounds();
    void SteerInAir(Stride& stride);
    void SteerToward(const Side& side, float acceleration, Stride& stride);
    void NoteSprintKnown() const;
    Side SideOf(int direction);
    float BoostShare() const;
    float GetBoostLateralSpeedLimit(float normalMaxSpeed) const;
    float BoostVMaxX() const;
    float BoostVMaxY() const;

    void Jump(Stride& stride);
    void RideForcedJump(const Stride& stride);
    bool TryAirJump(Stride& stride);
    void TakeOff(Stride& stride);
    void Leap(Stride& stride);
    void HoldJumpInAir(Stride& stride);
    void WallJump(Stride& stride);
    void RememberJumpPress();
    float JumpStrength();
    void CountWallJump();

    /// The vertical speed after one step of gravity, with the motion of what carries it added.
    float Fall(float verticalSpeed);
    float GravityFactor(float verticalSpeed);
    float WallSlideLimit() const;

    void Animate(const Stride& stride);
    AnimState StateOnGround(const Stride& stride) const;
    void FaceAwayFromWall();
    void TurnArt();
    bool FeelsGravity(const Stride& stride) const;
    void LimitSpeed(Stride& stride);
    void SettleOnGround(Stride& stride, Vec2& position);
    void KeepOffWall(const Side& side, Stride& stride, Vec2& position);
    void Commit(Vec2 velocity);

    void SpawnDustCloud();
    void SpawnJumpCloud(bool multiJump);
    void SpawnWallJumpCloud(bool right);
    void SpawnHoneyStickers();
    void SpawnDustCloudAt(Vec3 position);
    void SpawnJumpCloudAt(Vec3 position, bool multiJump);
    void SpawnWallJumpCloudAt(Vec3 position, bool right);
    void CmdSpawnDustCloud(Vec3 position);
    void RpcSpawnDustCloud(Vec3 position);
    void CmdSpawnJumpCloud(Vec3 position, bool multiJump);
    void RpcSpawnJumpCloud(Vec3 position, bool multiJump);
    void CmdSpawnWallJumpCloud(bool right, Vec3 position);
    void RpcSpawnWallJumpCloud(bool right, Vec3 position);
    void CmdSpawnHoneyStickers();
    void RpcSpawnHoneyStickers();

    Vec2 lastVelocity;
    Vec2 velocityBeforeLast;
    Vec3 previousPosition;
    int facing = 0;  ///< -1 left, 1 right, 0 not yet either.
    int flipSpriteX = 1;
    int AirJumps = 0;
    float lastFallSpeed = 0;
    float leftResponseTime = 0, rightResponseTime = 0;
    float jumpGraceTimer = 0, PreJumpGraceTimer = 0, AirJumpGraceTimer = 0;
    float timeSinceJump = 0, gravityTransitionTime = 0, wallStickTimer = 0;
    float crouchStandupTimer = 0, forceCrouchTimer = 0;
    float lookUpTime = 0;
    bool onGround = false, justLanded = false, collidingHead = false;
    bool sharedOnGround = false;  ///< The host's view. Kept apart, so that its echo cannot trip the player's own peer.
    bool onWall = false, movedFromWall = true, wallJumpThisFrame = false;
    bool canJump = false, jumping = false, forcedJump = false, loGravity = false;
    bool walking = false, sprinting = false, lookingUp = false, crouchingDown = false, dancing = false;

    // ---- Effects and colliders: movement/character_effects.cpp, movement/character_colliders.cpp

    void DescribeColliders(Fields& fields);
    void DuplicateCharacterMotion();
    void ReproducePhysicsModifiers(Character& otherChar);
    void SetPlayerPlayerColliders(bool on, ColliderStates colliderState);
    void SetNonLocalColliderMode(NonLocalColliderMode mode, bool playersCollide);
    void UpdateColliders();
    Character* OtherCharacterIn(Collider& collider) const;

    /// The solid collider of the feet; and that together with all probes and both body checkers.
    void SetFeetPhysicsEnabled(bool on);
    void SetSensesEnabled(bool on);

    PieceEffects effects;
    Vec2 characterInheritedMotion;  ///< From the character that it stands on.
    Vec2 lastInheritedMotion;       ///< What it passes on to one that stands on it.
    float impulseAdded = 0;         ///< Seconds of cooldown left.
    float boostEffectTimer = 0;
    bool forcedGravity = false;
    GravityType forcedGravityMode{};
    float forcedGravityMultiplier = 1;
    bool inBlackHole = false;
    bool inCannon = false;

    Ref<CharacterGapLifter> gapLifter;
    Ref<Collider> soles;        ///< Reaches down to whatever the feet probe holds it above.
    Ref<Collider> crawlFeeler;  ///< Widens the head probe while it ducks, so that it can crawl into a tunnel's mouth.
    Ref<Collider> playerPlayerCollider, playerPlayerColliderCrouch, playerPlayerColliderDead;
    std::vector<Ref<Collider>> cachedPlayerColliders;
    std::vector<Ref<Collider>> ignoredCollisions;
    Vec3 feetPositionAlive{0, -0.3f, 0};
    Vec3 feetPositionDead{0, -0.33f, 0};  ///< From the dead collider.
    Vec2 DeadColliderInitialPosition;
    bool feedColliderDeadPosition = false;
    NonLocalColliderMode nonLocalColliderMode = NonLocalColliderMode::Unpicked;
    bool playerCollisionMode = false;

    // ---- Death, success and what comes after: life/

    /// Their share of `Describe` and `OnCreate`: the give-up prompt, the idle warning, the coin counter, the flies.
    void DescribeLife(Fields& fields);
    void CreateLife();

    /// Steps of the full update. `velocity` is the body's, less the motion of what carries it.
    void DieIfTouchingHazard();
    void UpdateDying(Vec2& velocity);
    void UpdateSuicidalState();

    /// Sets the body's velocity; the caller then ends the step.
    void MoveDeadBody(Vec2 velocity);

    void OnTriggerEnter(Collider& other) override;
    void setupDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber);
    const CheckCollidingPlayer& CheckerAtHazard() const;
    void TakeFatalBlow(bool deathFreezeOn);
    void AnnounceDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber);

    /// Gives the velocity with which the body is flung away.
    Vec2 EndDeathFreeze();
    Vec2 Tumble(Vec2 velocity);
    void FlyDeathSpiral(Vec2& velocity);
    void Agonize(Vec2 velocity);
    void HopInAgony(float reach);
    bool LiesInLava() const;

    void ForgetLastRun();
    void ReleaseControls();
    void ComeToRest();
    void RestoreColliders();
    void ResetPose(bool played);

    /// Starts a respawn if the rules give one without being asked.
    bool RespawnsByItself();
    bool HasLifeLeft() const;
    bool HasRespawnToHoldFor() const;
    bool CanRespawnByHolding() const;
    bool MayActAfterDeath() const;
    void KeepInView();

    LivesDisplayController* LivesBox() const;
    Routine WaitAndUpdateHoldBIndicator();
    void setHoldBFillAmount(float fill);
    void hideHoldBIndicator();
    void CompleteHold();
    void GiveUp();
    void AskToRetry();
    void SwitchToBuilding();

    void EndDyingAmongGhosts();
    void EndDyingAmongZombies();
    void RiseAgain(std::string_view sound);
    void ComeBackAsGhost();
    void ComeBackAsZombie();
    void ReturnToTheLiving();
    void BecomeCorpseOf(const Character& ghost);
    void TryLinkExtraCorpse();
    void CreateFlies();
    void DestroyFlies();

    void CmdEnable(bool playSound);
    void RpcEnable(bool playSound);
    void CmdDisable(bool moveAway);
    void RpcDisable(bool moveAway);
    void CmdSetupDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber);
    void RpcSetupDeath(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber);
    void CmdSetDying(bool value);
    void CmdSetDead(bool value);
    void CmdAgonize();
    void RpcAgonize();
    void CmdSetSuccess(bool value);
    void RpcSendPlayerSuccessEvent();
    void CmdSetLastFlagID(int id);
    void RpcRespawn();
    void RpcLoseLife();
    void CmdSwitchFreeMode();
    void RpcSwitchFreeMode();
    void CmdComeBackAsGhost();
    void RpcComeBackAsGhost();
    void CmdComeBackAsZombie();
    void RpcComeBackAsZombie();
    void CmdSpawnExtraCorpse();
    void RpcOnExtraCorpseSpawned();
    void CmdClearExtraCorpse();

    bool dying = false, dead = false, success = false;
    bool deathFrozen = false;
    Vec2 deathPauseVel;
    Vec2 fatalPoint;  ///< Where the hazard touched it.
    float deathTimer = 0, deathSettleTimer = 0, boringDeathTimer = 0;
    bool agonyStarted = false;
    float agonyJumpDelayTimer = 0;
    float invincibleTimer = 0;
    float succeedTimer = 0;
    bool waitingToTurnUndead = false;
    bool waitingForExtraCorpse = false;
    bool awaitingRespawn =
        false;  ///< It still lies where it died until the host answers, and must not die there again.
    Template<Fly> zombieFlieTemplate;
    std::vector<Ref<Fly>> spawnedFlies;

    Template<HoldBToGiveUp> holdBEToGiveUpTemplate;
    Ref<HoldBToGiveUp> holdBToGiveUpInstance;
    float SuicideTime = 2.2f;
    float suicideTimer = 0;
    float forceAllowSuicideTimer = 0;
    bool backDownOnEnable = false;  ///< The give-up button must be released before it counts again.
    bool holdingRespawns = false;
    bool wantsToRetryUsed = false;

    // ---- Items, idleness and replay: life/, replay/

    void CmdRequestGrabJetpack(NetId jetpack);
    void RpcGrantJetpack(NetId jetpack);
    void RpcSetJetPackTouched(bool value);
    void RpcGrantCoin(NetId coin);
    void RpcFinishedWithCoin(NetId coin);
    void RpcDroppedCoin(NetId coin, Vec2 position, bool returnToCoinSpawn);
    void RpcGrantBees(NetId beehive);
    void ShowCoinCount(int count);

    /// Every frame; and no more, once the match is over.
    void TrackIdleness();
    void StopTrackingIdleness();
    void SetAFKWarningTime(float timeLeft);
    void HideAFKWarning();
    void DisableAFKWarning();
    void CmdEnableAFKWarning(float timeLeft);
    void RpcEnableAFKWarning(float timeLeft);
    void CmdDisableAFKWarning();
    void RpcDisableAFKWarning();

    void replayUpdate();
    void ShowReplayAt(float time);

    Ref<UsableProp> standingAtProp;
    bool jetpackTouched = false, pickedUpJetpack = false;
    bool jetpacking = false, lastJetpackState = false;
    Ref<Object> CoinCanvas;
    Ref<Label> CoinNumberText;

    Ref<Object> AFKWarningCanvas;
    Ref<Label> AFKWarningText;
    float afkTimer = 0, maxAFKTime = 0;
    bool AFKWarningEnabled = false;  ///< The countdown runs, though it shows only near its end.
    bool ignoreAFK = false;

    std::shared_ptr<const GhostData> replayData;
    double replayStartTime = 0, replayPauseTime = 0;
    bool isReplay = false, isReplaying = false, replayPaused = false;

    // ---- Art, outfits and sounds: art/

    /// Its share of `OnCreate`, which gives the references below their targets.
    void CreateArt();
    void MakeOutfitArt();

    void SetAnimState(AnimState state) { SetAnimatorInt(AnimParam::STATE, static_cast<int>(state)); }
    void SetAnimState(SecondaryAnimState state) { SetAnimatorInt(AnimParam::SECONDARYSTATE, static_cast<int>(state)); }
    void setAnimatorIntLocal(AnimParam param, int value);
    void SetupJetPackArt(bool enabled);
    void AnimateIceStreaks();
    void SetBubble(AnimatorId animId, bool value, Color color);
    void Tint();
    Color BodyColor() const;
    void PostOwnSound(std::string_view suffix, bool ignoreGhostZombie) const;
    bool IsNamedAfterSkin() const;
    Routine WaitToBroadcastOutfits();

    void CmdAnimatorTrigger(AnimParam param);
    void RpcAnimatorTrigger(AnimParam param);
    void CmdSetAnimatorInt(AnimParam param, int value);
    void RpcSetAnimatorInt(AnimParam param, int value);
    void CmdSetAnimatorFloat(AnimParam param, float value);
    void RpcSetAnimatorFloat(AnimParam param, float value);
    void CmdSetBubble(int animId, bool value, Color color);
    void RpcSetBubble(int animId, bool value, Color color);
    void CmdAudioEvent(const std::string& suffix, bool ignoreGhostZombie);
    void RpcAudioEvent(const std::string& suffix, bool ignoreGhostZombie);
    void CmdAudioEventExact(const std::string& name);
    void RpcAudioEventExact(const std::string& name);
    void CmdCommunicateOutfitsArray(const std::vector<int>& outfitsArray);
    void RpcCommunicateOutfitsArray(const std::vector<int>& outfitsArray);

    Ref<CharacterArt> art;
    Ref<Sprite> sprite;
    Ref<Animator> animator;  ///< Its object is mirrored to turn the art.
    Ref<Sprite> JetPackSR;
    Ref<Particles> JetpackParticles;

    AnimState currentAnim = AnimState::IDLE;
    SecondaryAnimState secondaryAnim = SecondaryAnimState::NONE;
    bool visible = false;
    bool JetPackArtEnabled = false;
    bool CustomItemSoundFX = false;
    bool reverb = false;
};

}  // namespace brambleton
