#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/net/net_id.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class BeeSwarm;
class Character;
class ColliderModeControl;

/// Sends its bees after the first character to disturb it. Bees are born one a step or so; the swarm gives chase, and
/// stings, only if they are still being born once `birthTime` has passed. When the chase ends the swarm hovers over
/// the spot, still stinging, and then the bees drift home. Every peer flies its own bees.
class Beehive : public ActiveBlock {
public:
    enum class BeeState { INACTIVE = 0, SWARM = 1, POSTSWARM = 2, DISAPPEAR = 3, WALKONHIVE = 4 };

    void Describe(Fields& fields) override;
    void Enable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Reset() override;

    /// The grant, on every peer; it does nothing once the bees are out this round.
    void SetFollowedCharacter(Character& character);

    /// Where the middle of the swarm was that many steps ago.
    Vec3 BeePastPosition(int framesInPast) const;

    bool Moving() const { return beesMoving; }
    bool Unleashed() const { return beesUnleashed; }
    bool Stinging() const;
    BeeState StateOf(int bee) const { return beeState.at(bee); }
    int BeeCount() const { return static_cast<int>(beeObjects.size()); }

    Ref<Character> followedCharacter;
    Ref<BeeSwarm> bees;

protected:
    void OnStart() override;
    void OnPieceStep() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    /// The two routines that the hive steps itself, once a step. Each gives false when it is over.
    struct Birth {
        bool started = false;
        float elapsed = 0, waited = 0;
        int bee = 0;
    };
    struct Death {
        bool started = false;
        bool returning = false;
        float elapsed = 0;
    };

    void doPlace();
    bool MayRelease(const Character& character, const Collider& touching) const;
    bool StepBirth(Birth& birth);
    bool StepDeath(Death& death);
    void MoveSwarm(float speed);
    void UpdateStates(bool released);
    void MoveBee(int index);
    void SetSting(bool on);
    Object& Bee(int index) const { return *beeObjects.at(index); }

    Ref<ColliderModeControl> beeHazard;
    Ref<Object> indicatorBees;
    Ref<Animator> animator;
    float birthTime = 1;
    float beeSpeed = 6;
    float returnBeeSpeed = 2;
    float attackDeadBodyTimer = 0;
    float attackDeadBodyTime = 2;
    std::optional<Death> beeDeathAnim;
    std::optional<Birth> beeBirthAnim;
    bool beesRequested = false;
    bool beesMoving = false;
    bool beesUnleashed = false;

    float followBeeAccel = 1;
    Curve followBeeAccelerationDistanceModifier;
    Curve followBeeDistanceToClumpRandomNoiseMod;
    Curve followBeeCurve;
    float velocityDampeningFriction = 0.97f;
    Ref<Object> followBees;
    std::vector<Ref<Object>> beeObjects;
    std::vector<float> randomHeading, randomMagnitude;
    std::vector<Vec3> followBeesVelocity;
    std::vector<BeeState> beeState;
    std::vector<Vec3> beeHistory;
    int beeHistoryMaxSize = 100;
    int beeHistoryCurrentIndex = 0;
    float noiseTemporalSpeedHeading = 0.5f;
    float noiseTemporalSpeedMagnitude = 3;
    Ref<Object> beeSpawnPoint;
    float randomOffsetFluctuationRate = 1;
    float randomHeadingSpeed = 0;
    Curve headingSpeedThroughSwarm;
    float targetModifierSpeed = 0.5f;
    float postSwarmRandomHeadingSpeed = 1;
    float postSwarmRandomFriction = 0.6f;
    Curve disappearBeeAccelerationIndexModifier;
    Curve disappearBeeDistanceToClumpRandomNoiseMod;
    float returnRandomHeadingSpeed = 0;
    int indicatorBeeNum = 3;
    Ref<Object> beeWalkPoint;
    float beeWalkSpeed = 0.5f;
    float beeWalkRandomSpeed = 0.5f;
    float beeWalkFriction = 0.7f;
    float beeWalktemporalNoiseSpeed = 1;
    float beeWalkMinimumRandomMagnitude = 0.2f;
    Curve walkingBeeAccelerationDistanceModifier;
    int randomRateOfReturnToHive = 50;
    int randomRateOfPostSwarm = 300;
    Vec3 targetPosition{0};
};

}  // namespace brambleton
