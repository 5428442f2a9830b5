#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_id.h"
#include "engine/assets/template.h"
#include "game/character/anim_state.h"
#include "game/character/character_input.h"
#include "game/character/character_tuning.h"
#include "game/character/life/death_cause.h"
#include "game/character/movement/piece_effects.h"
#include "game/core/events/game_event.h"
#include "game/core/rules/modifiers/modifier_modes.h"
#include "game/core/types/animals.h"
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
/// members of each topic: the class body reads its functions from the `.inc` file beside its sources, and holds its
/// fields through a pointer to the struct of the `_state.h` header there.
class Character : public PlayerCharacter, public InputReceiver, public IGameEventListener {
public:
    using Animals = brambleton::Animals;
    using AnimState = brambleton::AnimState;
    using SecondaryAnimState = brambleton::SecondaryAnimState;
    using AnimParam = brambleton::AnimParam;

    enum class NonLocalColliderMode { Unpicked, PickedLocal, PickedNonLocal };
    enum class ColliderStates { Standing, Crouching, Dead };

    Character();
    ~Character() override;

    /// In order of creation.
    static const std::vector<Ref<Character>>& AllCharacters();

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    // ---- Whose it is

    /// The character moves on the peer where one of these two is a local player.
    Ref<LobbyPlayer> AssociatedLobbyPlayer() const;
    Ref<GamePlayer> AssociatedGamePlayer() const override;
    void SetAssociatedLobbyPlayer(LobbyPlayer* player) override;
    void SetAssociatedGamePlayer(GamePlayer* player) override;
    Ref<Character> AsCharacter() override { return this; }
    Animals Animal() const override { return CharacterSprite; }

    Color PlayerColor() const;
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
    bool Paused() const;
    bool SoftPaused() const;

    /// Neither does anything to a disabled character.
    void Freeze(bool hide, bool freezeAnimator, bool disableColliders);
    void Unfreeze() override;
    bool Frozen() const;

    const CharacterInput& Input() const;
    void ResetInput();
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

    const CharacterTuning& Tuning() const;

    /// As set by the last step, and by the one before.
    Vec2 Velocity() const;
    Vec2 previousVelocity() const;

    bool OnGround() const;
    void SetOnGround(bool grounded);
    bool OnWall() const;
    bool CanJump();
    bool CrouchingDown() const;
    bool forceCrouch() const;
    void SetFacing(int direction);
    int FlipSpriteX() const;

    /// How far the player is peeking, for the camera.
    ViewDirection moveViewCurrent;

    // ---- What pieces do to it

    /// The effect lasts for one physics step.
    void ApplyPhysicsModifier(const PhysicsModifier& effect);
    const PieceEffects& Effects() const;
    bool IsStandingOn(const Object* target) const;

    /// Refused while an earlier impulse cools down. There is no gravity during the cooldown.
    bool AddImpulse(Vec2 force, float cooldown, bool resetAirJumps);
    bool AffectedByImpulse() const;

    /// In units per second squared.
    float GetGravityModifier() const;
    void ForceGravity(GravityType gravityMode);
    void SetForcedGravityMultiplier(float multiplier);

    bool InBlackHole() const;
    void SetInBlackHole(bool inside);
    bool InCannon() const;
    void SetInCannon(bool inside);
    void ResetPhysicsVariablesForCannon();
    void ForceDeathVelocity(Vec2 velocity);

    /// Lifts the speed limits and damps the steering, until the time is up or it touches down.
    void EnableBoostEffect(float time);
    bool BoostEffect() const;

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
    bool Enabled() const;

    // ---- Death

    /// Does nothing without authority. `force` overrides invincibility.
    void KillCharacter(const DeathCause& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force);
    /// As `DeathCauses::Named` finds it.
    void KillCharacter(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force) override;
    void OnHitLevelBottom();
    void OnRunTimerHit();
    void AddDeathTimerTimer(float time);
    void SetLocalDeadCmdDead();
    void SetLocalDeadCmdDeadAvoidRespawn();

    bool Dying() const;
    bool Dead() const;
    void SetDying(bool value);
    void SetDead(bool value);
    bool DeathFrozen() const;
    bool AgonyStarted() const;
    bool IsDeadAndSettled() const;
    bool IsDeadAndDiedInPit() const;

    bool Invincible() const;
    void StartInvincibleTimer(float time);

    DeathCause LastDeath;
    bool LocallyDead = false;
    bool diedInPit = false;
    float agonyTimer = 0;

    // ---- Success, respawning and giving up

    bool Success() const;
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
    bool ForceAllowSuicide() const;
    void ForceAllowSuicideFor(float time);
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
    bool Jetpacking() const;
    void SetJetpackEmitting(bool onOff);
    void SetJetpackPickedUp(bool pickedUp);
    /// False when an earlier request is still out, and this one was not sent.
    bool TryPickUpJetpack(NetId jetpack);

    void CmdRequestGrabCoin(NetId coin);
    void CmdFinishedWithCoin(NetId coin);
    void CmdDroppedCoin(NetId coin, Vec2 position, bool returnToCoinSpawn);
    void CmdRequestBees(NetId beehive);

    /// Whether an item that `touching` meets is within reach: a crouching character reaches only with its body.
    bool ReachesWith(const Collider& touching) const;

    void SetUseableProp(IUsable* prop);
    Ref<IUsable> GetUseableProp() const;

    int CoinsCollected = 0;
    Ref<Object> SlowedIcon;

    // ---- Idleness

    float TimeSpentAFK() const;
    bool IsControllerAFK() const;
    bool HasExceededAFKLimit() const;
    void CmdIShouldBeKicked(KickReasons kickReason);

    // ---- Replaying a ghost

    void SetupReplay(std::shared_ptr<const GhostData> data);
    void StartReplay();
    void PauseReplay();
    void ResumeReplay();

    // ---- Art

    /// An animal that the catalogue lacks is dressed as `NONE`.
    void SetSprites(Animals newAnimal);
    Ref<Sprite> SpriteRenderer() const;
    bool Visible() const;
    void SetVisible(bool shown);

    /// By the invisibility modifier.
    bool Invisible() const;

    AnimState CurrentAnim() const;
    SecondaryAnimState SecondaryAnim() const;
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

    bool Reverb() const;
    void SetReverb(bool on);

private:
    static constexpr float Always = -1;
    static constexpr float SpentCooldown = 0.01f;  ///< Seconds; an impulse with less left no longer moves a dead body.

    /// The working values of one movement step, and a side that it may meet a wall on.
    struct Stride;
    struct Side;

    /// The private fields, a struct for each topic, each defined in a header beside the topic's sources: a change to
    /// one recompiles only the sources that use it.
    struct CommonState;
    struct ControlState;
    struct MovementState;
    struct ContactState;
    struct LifeState;
    struct ItemState;
    struct ReplayState;
    struct LookState;

    // ---- The loops: character.cpp

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    bool HasPlayer() const;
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

    std::unique_ptr<CommonState> common;      ///< character_common_state.h
    std::unique_ptr<ControlState> control;    ///< character_control_state.h
    std::unique_ptr<MovementState> movement;  ///< movement/character_movement_state.h
    std::unique_ptr<ContactState> contact;    ///< movement/character_contact_state.h
    std::unique_ptr<LifeState> life;          ///< life/character_life_state.h
    std::unique_ptr<ItemState> items;         ///< life/character_item_state.h
    std::unique_ptr<ReplayState> replay;      ///< replay/character_replay_state.h
    std::unique_ptr<LookState> look;          ///< art/character_look_state.h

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
