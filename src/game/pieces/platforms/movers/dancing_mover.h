#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/anim/animator_id.h"
#include "engine/anim/curve.h"
#include "game/core/events/game_event_manager.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

class Animator;
class BoxCollider;
class Character;
class Collider;
class DancingMoverRecordPlayer;
struct MsgPlatformDancing;

/// A record player on a stand that travels out and up to its destination and back while someone on it dances, glides
/// to a halt while they only stand there, and goes home when nobody is on it. The host moves it; the others follow the
/// piece's surrogate.
class DancingMovingMultipiecePlatform : public MultipieceBlock {
public:
    void Describe(Fields& fields) override;

    PhysicsModifiers GetPhysicsModifiers() override;
    PhysicsModifiers GetPhysicsModifier() override { return GetPhysicsModifiers(); }
    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ActivateRecordPlayer();
    void StandByRecordPlayer();
    void DeactivateRecordPlayer();

    Ref<DancingMoverRecordPlayer> recordPlayer;
    bool DancingCharacter = false;     ///< Someone on it dances.
    bool CharacterOnPlatform = false;  ///< Someone is on it.

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateRecordPlayerState();
    void SynchronizeWithSurrogate();
    void UpdatePhysicsModifierData();
    Vec2 RecordPlayerPosition() const;

    Vec2 lastPosition;
    Vec2 velocity;
    bool wasDancingLastFrame = false;
};

/// The part that riders stand on: they ride with the whole platform's motion.
class DancingMoverPart : public MultipiecePart {
public:
    PhysicsModifiers GetPhysicsModifiers() override;
    PhysicsModifiers GetPhysicsModifier() override { return GetPhysicsModifiers(); }
};

/// The moving part: its journey, which only the host computes, and its look and sounds, which every peer keeps.
class DancingMoverRecordPlayer : public Component {
public:
    enum class MovePhase { RIGHT = 0, UP = 1, BOTTOM = 2, LEFT = 3 };
    enum class DancingMoverState { IDLE = 0, STAND_BY = 1, MOVE = 2, RETURN = 3 };

    static constexpr AnimatorId IDLE_ANIMATION_NAME = "RecordPlayerIdle";
    static constexpr AnimatorId ACTIVE_ANIMATION_NAME = "RecordPlayerActive";

    void Describe(Fields& fields) override;
    void Validate() const override;

    void Activate();
    void StandBy();
    void Deactivate();
    void Reset();
    void Pause();
    void Unpause();

    /// For animation events: turn a trip towards the destination, or towards home.
    void ForceMovePhaseToTargetDestination();
    void ForceMovePhaseToTargetOrigin();

    void CalculateLocalDestination();
    bool AtOrigin() const;

    DancingMoverState MovementState() const { return movementState; }
    float CurrentMovementSpeed() const { return currentMovementSpeed; }

    Ref<DancingMovingMultipiecePlatform> dancingPlatform;
    Ref<Animator> recordPlayerAnimator;
    Ref<Object> destination;
    float movementSpeed = 5;  ///< Units a second.
    float returningDelaySeconds = 1;
    Curve movementEaseCurveX = Curve::Constant(1);  ///< A share of the speed, by what is left of the leg.
    Curve movementEaseCurveY = Curve::Constant(1);
    float accelerationValue = 10;  ///< Speed gained or lost, per second.

private:
    void OnStart() override;
    void OnStep() override;

    void ProcessServerMovement(float stepTime);
    void ExecuteMovementPhase();
    bool MoveTowardsTargetHorizontal(float target);
    bool MoveTowardsTargetVertical(float target);
    /// Along one axis of its parent, without overshooting, eased by what is left.
    bool MoveTowardsTarget(int axis, float target, const Curve& ease);
    void AdvancePhase(MovePhase next);
    void SetReturnToOriginPhase();
    void ResetPlatformState();
    void PlayRecordPlayerAnimation(AnimatorId name);
    bool IsHost() const;

    MovePhase currentMovePhase = MovePhase::RIGHT;
    DancingMoverState movementState = DancingMoverState::STAND_BY;
    Vec3 localDestinationPosition{0};
    bool isMovementPaused = false;
    bool destinationReached = false;
    float elapsedTimeBeforeReturning = 0;
    float currentMovementSpeed = 0;
    float currentMassRatio = 1;
    Ref<MultipiecePart> multipiecePart;
};

/// Watches the characters that this peer controls on the platform and tells the host when one steps on or off, or
/// starts or stops dancing; the host sums them up for everyone.
class DancingMoverCharacterTrigger : public Component, public IGameEventListener {
public:
    /// How long a character still counts as there, or as dancing, after it was last seen so.
    static constexpr float gracePeriod = 0.1f;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    bool IsCharacterPhysicallyOnPlatform(const Character& character);
    bool IsCharacterInsideTriggerBounds(const Character& character);
    static bool CheckBounds2D(const Bounds& first, const Bounds& second);

    Ref<DancingMovingMultipiecePlatform> dancingMovingPlatform;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void ChangeListener(bool adding);
    void CheckLocalCharactersState();
    void ProcessLocalCharacterState(Character& character);
    void CleanUpDisconnectedCharacters();
    void ProcessServerMessage(const MsgPlatformDancing& message);
    void ProcessClientMessage(const MsgPlatformDancing& message);
    void UpdatePlatformStateAndBroadcast();
    void SendPlatformDancingMessage(int playerNetworkNumber, bool isDancing, bool isCharacterOnPlatform);
    Ref<Collider> GetFeetCollider(const Character& character);

    std::set<int> localCharactersDancing, localCharactersOnPlatform;
    std::set<int> activeDancerNetworkNumbers, activeOnPlatformNetworkNumbers;
    std::map<int, float> lastValidDancingTimePerCharacter, lastValidOnPlatformTimePerCharacter;
    std::map<int, Ref<Collider>> cachedFeetColliders;  ///< By network number.
    Ref<BoxCollider> characterTriggerCollider;
    bool listening = false;
};

}  // namespace brambleton
