#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_id.h"
#include "engine/assets/template.h"
#include "game/character/anim_state.h"
#include "game/character/animals.h"
#include "game/character/character_input.h"
#include "game/character/character_tuning.h"
#include "game/character/life/death_cause.h"
#include "game/character/movement/piece_effects.h"
#include "game/core/events/game_event.h"
#include "game/core/rules/modifier_modes.h"
#include "game/input/input_receiver.h"
#include "game/net/kick_reasons.h"
#include "game/net/players/player_avatar.h"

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
class ILivesDisplay;
class IUsable;
class Label;
class LobbyPlayer;
class NameTag;
class Particles;
class Player;
class SaveFileData;
class Spectator;
class Sprite;
class TransformSync;
struct QueryFilter;

/// A player's animal. Every peer has a copy; the one on its player's own peer moves, dies and wins, and tells the rest.
///
/// An operation that others must see does its work at once and, with authority, sends a command, whose remote call
/// repeats it on the other peers. The bodies lie in movement/, life/, art/ and replay/, by topic, and so do the private
/// members of each topic: the class body reads them from the `.inc` file beside its sources.
class Character : public PlayerCharacter, public InputReceiver, public IGameEventListener {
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
    Ref<GamePlayer> AssociatedGamePlayer() const override { return associatedGamePlayer; }
    void SetAssociatedLobbyPlayer(LobbyPlayer* player) override;
    void SetAssociatedGamePlayer(GamePlayer* player) override;
    Ref<Character> AsCharacter() override { return this; }
    Animals Animal() const override { return CharacterSprite; }

    Color PlayerColor() const { return playerColor; }
    void SetPlayerColor(Color color) override;
    void SetPickedImmediate(bool nowPicked);
    void SetPickedFlag(bool nowPicked) override { picked = nowPicked; }
    void ShowName(const std::string& name) override;
    void SetFollowedBy(ZoomCamera& camera, bool followed) override;

    /// Tells the prompts whose buttons to show.
    void SetLocalController(Controller* controller) override;

    void CmdSetLocalPlayerID(int number) override;
    void CmdGetLocalController(int number);
    void CmdSetPicked(bool nowPicked) override;
    void RpcSetReady(bool ready);

    // Synchronised, with the numbers of `PlayerAvatar`.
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
    void Unfreeze() override;
    bool Frozen() const { return frozen; }

    const CharacterInput& Input() const { return input; }
    void ResetInput() { input.ClearEdges(); }
    void LockInputTemporarily(float duration);
    void ForceJump() override;
    void SitDown() override;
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
    bool IsInMenu() const override { return InMenu; }
    bool IsSitting() const override { return Sitting; }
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
    void Enable(bool playSound) override;
    void Disable(bool moveAway) override;
    bool Enabled() const { return !disabled; }

    // ---- Death

    /// Does nothing without authority. `force` overrides invincibility.
    void KillCharacter(const DeathCause& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force);
    /// As `DeathCauses::Named` finds it.
    void KillCharacter(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force) override;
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

    DeathCause LastDeath;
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
    void SetJetpackEmitting(bool onOff);
    void SetJetpackPickedUp(bool pickedUp) { pickedUpJetpack = pickedUp; }
    /// False when an earlier request is still out, and this one was not sent.
    bool TryPickUpJetpack(NetId jetpack);

    void CmdRequestGrabCoin(NetId coin);
    void CmdFinishedWithCoin(NetId coin);
    void CmdDroppedCoin(NetId coin, Vec2 position, bool returnToCoinSpawn);
    void CmdRequestBees(NetId beehive);

    /// Whether an item that `touching` meets is within reach: a crouching character reaches only with its body.
    bool ReachesWith(const Collider& touching) const;

    void SetUseableProp(IUsable* prop);
    Ref<IUsable> GetUseableProp() const { return standingAtProp; }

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
    void SetOutfitsFromArray(const std::vector<int>& outfitsArray) override;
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
    /// Where its name and idle warning are drawn, as they would be unlifted; empty while neither shows.
    Rect OverheadSigns() const;
    /// Raises them over those of the animals around it, so that each reads.
    void LiftOverheadSigns();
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
    Vec3 nameTagPlace, AFKWarningPlace;  ///< As authored, under no lift.
    float signsLift = 0;                 ///< Units in the world.

    // ---- Input and pauses: character_control.cpp
#include "game/character/character_control.inc"

    // ---- Replication: character_replication.cpp
#include "game/character/character_replication.inc"

    // ---- Movement: movement/
#include "game/character/movement/character_movement.inc"

    // ---- Effects and colliders: movement/character_effects.cpp, movement/character_colliders.cpp
#include "game/character/movement/character_colliders.inc"

    // ---- Death, success and what comes after: life/
#include "game/character/life/character_life.inc"

    // ---- Items and idleness: life/
#include "game/character/life/character_items.inc"

    // ---- Replaying a ghost: replay/
#include "game/character/replay/character_replay.inc"

    // ---- Art, outfits and sounds: art/
#include "game/character/art/character_art.inc"
};

}  // namespace brambleton
