/*
 * Runs a hive whose bees chase a character, hover where the chase ended and then go away. A touch
 * in `OnTriggerEnter` asks for the bees through the character, and `SetFollowedCharacter` is the
 * grant that starts the birth routine. After that `OnPieceStep` drives everything in a fixed
 * order: choose a target, move the middle of the swarm, record it, update the states, move the
 * bees, then step the death and birth routines. Swarming bees follow the recorded trail of the
 * middle, not the character. `Reset` clears the flags and routines so that the next round can
 * start.
 */
#include "game/pieces/traps/honey/beehive.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/collider_mode_control.h"
#include "game/pieces/traps/honey/bee_swarm.h"

namespace brambleton {
namespace {

constexpr float BirthInterval = 0.01667f;  ///< Seconds between two bees, at least.
constexpr float LeastForce = 0.001f;
constexpr float LeastSwarmStep = 0.001f;
constexpr float HomeReach = 0.1f;    ///< A returning bee this near its spawn point goes in.
constexpr float MostReturnTime = 8;  ///< Seconds.
constexpr float CallerDistance = 0.01f;
constexpr float ShrinkPerStep = 0.8f;
constexpr float GoneScale = 0.03f;
constexpr float ScatteredScale = 0.9f;
constexpr float FullTurn = 6.2831853f;

float Noise(float x, float y) {
    return PerlinNoise(x, y);
}

/// True on two draws in `rate` + 1.
bool Chance(int rate) {
    // With a rate of 50 the draws run from 0 to 50, and 49 and 50 pass: 2 in 51, about 4% a step.
    // A rate of 0 or 1 passes every time.
    return Random().Range(0, rate + 1) > rate - 2;
}

// Dead zombies and ghosts still count as in play. The life test in `MayRelease` is the exact
// opposite of this one, and the two must agree: otherwise a character could let the bees out and
// have the chase end at once.
bool IsOver(const Character& character) {
    return (character.Dead() || character.Dying() || character.LocallyDead) && !character.isZombie &&
           !character.isGhost;
}

// Degrees from the x axis: a velocity of (0, 1) gives 90, and a zero velocity gives 0.
float Heading(Vec3 velocity) {
    return glm::degrees(std::atan2(velocity.y, velocity.x));
}

}  // namespace

REGISTER_COMPONENT(Beehive);

// `bees`, `followBees`, `beeSpawnPoint` and `beeWalkPoint` are used without a null test during the
// run, so they have to be required. `indicatorBees` and `animator` may be absent and are tested
// before each use.
void Beehive::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("bees", bees);
    fields.Required("beeHazard", beeHazard);
    fields.Required("followBees", followBees);
    fields.Required("beeSpawnPoint", beeSpawnPoint);
    fields.Required("beeWalkPoint", beeWalkPoint);
    fields.Optional("indicatorBees", indicatorBees);
    fields.Optional("animator", animator);
    fields.Optional("birthTime", birthTime);
    fields.Optional("beeSpeed", beeSpeed);
    fields.Optional("returnBeeSpeed", returnBeeSpeed);
    fields.Optional("attackDeadBodyTime", attackDeadBodyTime);
    fields.Optional("followBeeAccel", followBeeAccel);
    fields.Optional("followBeeAccelerationDistanceModifier", followBeeAccelerationDistanceModifier);
    fields.Optional("followBeeDistanceToClumpRandomNoiseMod", followBeeDistanceToClumpRandomNoiseMod);
    fields.Optional("followBeeCurve", followBeeCurve);
    fields.Optional("velocityDampeningFriction", velocityDampeningFriction);
    fields.Optional("beeHistoryMaxSize", beeHistoryMaxSize);
    fields.Optional("noiseTemporalSpeedHeading", noiseTemporalSpeedHeading);
    fields.Optional("noiseTemporalSpeedMagnitude", noiseTemporalSpeedMagnitude);
    fields.Optional("randomOffsetFluctuationRate", randomOffsetFluctuationRate);
    fields.Optional("randomHeadingSpeed", randomHeadingSpeed);
    fields.Optional("headingSpeedThroughSwarm", headingSpeedThroughSwarm);
    fields.Optional("targetModifierSpeed", targetModifierSpeed);
    fields.Optional("postSwarmRandomHeadingSpeed", postSwarmRandomHeadingSpeed);
    fields.Optional("postSwarmRandomFriction", postSwarmRandomFriction);
    fields.Optional("disappearBeeAccelerationIndexModifier", disappearBeeAccelerationIndexModifier);
    fields.Optional("disappearBeeDistanceToClumpRandomNoiseMod", disappearBeeDistanceToClumpRandomNoiseMod);
    fields.Optional("returnRandomHeadingSpeed", returnRandomHeadingSpeed);
    fields.Optional("indicatorBeeNum", indicatorBeeNum);
    fields.Optional("beeWalkSpeed", beeWalkSpeed);
    fields.Optional("beeWalkRandomSpeed", beeWalkRandomSpeed);
    fields.Optional("beeWalkFriction", beeWalkFriction);
    fields.Optional("beeWalktemporalNoiseSpeed", beeWalktemporalNoiseSpeed);
    fields.Optional("beeWalkMinimumRandomMagnitude", beeWalkMinimumRandomMagnitude);
    fields.Optional("walkingBeeAccelerationDistanceModifier", walkingBeeAccelerationDistanceModifier);
    fields.Optional("randomRateOfReturnToHive", randomRateOfReturnToHive);
    fields.Optional("randomRateOfPostSwarm", randomRateOfPostSwarm);
}

// Life

void Beehive::OnStart() {
    ActiveBlock::OnStart();
    bees->GetObject().SetActive(false);
    if (indicatorBees) indicatorBees->SetActive(false);

    // The children must be gathered first, because `BeeCount` is the size of `beeObjects`. The
    // four arrays below share its indices, so they have to be given the same length.
    beeObjects.clear();
    for (const Ref<Object>& bee : followBees->Children()) beeObjects.push_back(bee);
    const int count = BeeCount();
    followBeesVelocity.assign(count, Vec3(0));
    randomHeading.assign(count, 0);
    randomMagnitude.assign(count, 0);
    beeState.assign(count, BeeState::INACTIVE);
    for (int i = 0; i < count; ++i) {
        followBeesVelocity[i] = {Random().Range(0.0f, 0.1f), Random().Range(0.0f, 0.1f), 0};
        randomHeading[i] = static_cast<float>(Random().Range(0, 360));
        randomMagnitude[i] = Random().Range(-0.1f, 0.1f);
    }
    // The ring holds at least one entry, since `BeePastPosition` takes a remainder by its size.
    // Filling it with the spawn point means that bees looking far back early on are drawn to the
    // hive and not to the world's origin.
    beeHistory.assign(std::max(beeHistoryMaxSize, 1), beeSpawnPoint->Position());
    for (const Ref<Object>& bee : beeObjects) {
        bee->SetPosition(beeSpawnPoint->Position());
        bee->SetActive(false);
    }
    // The swarm flies in the world, whatever the hive rides on.
    bees->GetObject().SetParent(nullptr);
    // Comes last because it walks the bees gathered above, and it shows the few that crawl on the
    // hive before the release.
    Reset();
}

// The swarm has no parent after `OnStart`, and the bees have none during a flight, so neither can
// be relied on to go with the hive and both are destroyed by hand.
void Beehive::OnDestroy() {
    ActiveBlock::OnDestroy();
    Audio::Post("SFX_Pieces_Beehive_Idle_Reset", GetObject());
    if (followBees) followBees->Destroy();
    if (bees) bees->GetObject().Destroy();
}

void Beehive::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    Audio::Post("SFX_Pieces_Beehive_Idle_Start", GetObject());
    doPlace();
}

void Beehive::doPlace() {
    static const SortingLayer effects = SortingLayer::Named("Effects");
    // Most bees are inactive while they wait in the hive, so the search has to include inactive
    // objects or their sprites would keep the old layer.
    for (Sprite* sprite : followBees->FindAllInChildren<Sprite>(Inactive::Include)) {
        sprite->sortingLayer = effects;
        sprite->SetEnabled(true);
    }
    bees->KillCause = KillCause();
    bees->placedByPlayerNumber = placedByPlayerNumber;
}

void Beehive::Enable() {
    ActiveBlock::Enable();
    static const SortingLayer effects = SortingLayer::Named("Effects");
    for (Sprite* sprite : followBees->FindAllInChildren<Sprite>(Inactive::Include)) {
        sprite->sortingLayer = effects;
        sprite->SetEnabled(true);
    }
}

void Beehive::Reset() {
    // Undoes the detaching in `SetFollowedCharacter`, so the waiting bees ride along with the hive
    // again.
    followBees->SetParent(&GetObject(), Keep::LocalPose);
    followBees->SetLocalPosition(Vec3(0));
    for (int i = 0; i < BeeCount(); ++i) {
        Object& bee = Bee(i);
        bee.SetPosition(beeSpawnPoint->Position());
        bee.SetLocalScale(Vec3(1));
        if (const Ref<Sprite> sprite = bee.FindInChildren<Sprite>(Inactive::Include)) sprite->SetEnabled(true);
        // The last `indicatorBeeNum` bees stay visible as the ones walking on the hive. With 20
        // bees and 3 indicators, bees 17, 18 and 19 are shown and 0 to 16 are hidden.
        bee.SetActive(i >= BeeCount() - indicatorBeeNum);
    }
    bees->GetObject().SetPosition(beeSpawnPoint->Position());
    bees->GetObject().SetActive(false);
    SetSting(false);
    // Dropping both routines stops a birth or a return that was under way from running on into the
    // next round.
    beeDeathAnim.reset();
    beeBirthAnim.reset();
    // Clearing `beesRequested` lets a touch ask again, and clearing `beesUnleashed` lets
    // `SetFollowedCharacter` accept a grant again.
    beesRequested = beesMoving = beesUnleashed = false;
    followedCharacter = nullptr;
    Audio::Post("SFX_Pieces_Beehive_Idle_Reset", GetObject());
}

void Beehive::SetSting(bool on) {
    if (beeHazard) beeHazard->Switch(on);
}

// A switched-on collider is not enough: the swarm object must be active too, which it is from the
// first birth step until `Reset` as far as the hive controls it.
bool Beehive::Stinging() const {
    const Ref<Collider> sting = beeHazard ? beeHazard->Find<Collider>() : nullptr;
    return sting && sting->IsEnabled() && bees->GetObject().IsActive();
}

// The release

void Beehive::OnTriggerEnter(Collider& other) {
    // One request a round is enough, so a pending request or a running chase ends the matter here.
    // `beesRequested` is set only after every test has passed, so a refused touch leaves the hive
    // ready for the next one.
    if (followedCharacter || beesRequested || !isActive || !NetSurrogate) return;
    const Ref<Character> character = other.FindInParents<Character>();
    // Each peer sees the touch, but only the one with authority over the character goes on to send
    // the request.
    if (!character || !MayRelease(*character, other) || !character->HasAuthority()) return;
    character->CmdRequestBees(NetSurrogate->GetNetId());
    beesRequested = true;
}

bool Beehive::MayRelease(const Character& character, const Collider& touching) const {
    const bool alive = !(character.Dead() || character.Dying() || character.LocallyDead);
    if (!(alive || character.isZombie || character.isGhost) || character.Success()) return false;
    return character.ReachesWith(touching);
}

void Beehive::SetFollowedCharacter(Character& character) {
    if (beesUnleashed) return;
    followedCharacter = &character;
    bees->GetObject().SetPosition(beeSpawnPoint->Position());
    followBees->SetParent(nullptr);
    // `Reset` leaves this timer alone. A value left over from the last chase would make
    // `StepBirth` stop at its first bee.
    attackDeadBodyTimer = 0;
    if (animator) animator->SetTrigger("Trigger");
    beeBirthAnim = Birth{};
    // The first step runs at once, not at the next `OnPieceStep`, so `beesUnleashed` is already
    // set when this returns and a second grant is ignored.
    if (!StepBirth(*beeBirthAnim)) beeBirthAnim.reset();
}

bool Beehive::StepBirth(Birth& birth) {
    if (!std::exchange(birth.started, true)) {
        beesMoving = false;
        beesUnleashed = true;
        if (indicatorBees) indicatorBees->SetActive(false);
        bees->GetObject().SetActive(true);
        SetSting(false);
        if (BeeCount() == 0) return false;
    } else {
        birth.waited += Time::StepLength;
    }
    // At most one bee is born a step, because `waited` drops to 0 after a birth and the next turn
    // of the loop returns. Steps of 0.02 s give a bee every step; steps of 0.01 s give one every
    // second step. The whole wait is added to `elapsed`, so the overshoot is not lost.
    while (birth.bee < BeeCount()) {
        if (birth.waited < BirthInterval) {
            // The character was lost before the chase began. Setting `beesMoving` without touching
            // the sting lets the next `OnPieceStep` notice this and start the hover timer, which
            // leads on to the death routine.
            if (followedCharacter && IsOver(*followedCharacter)) {
                beesMoving = true;
                return false;
            }
            return true;
        }
        birth.elapsed += birth.waited;
        birth.waited = 0;
        // At 0.02 s a step and a `birthTime` of 1, this is reached at about the fiftieth bee.
        if (birth.elapsed > birthTime && !beesMoving) {
            beesMoving = true;
            SetSting(true);
        }
        const int i = birth.bee++;
        // `MoveBee` also moves bees in SWARM whose objects are still inactive, so an unborn bee
        // may have wandered off and is put back before it is shown. The indicator bees are already
        // visible and take off from where they are walking.
        if (i < BeeCount() - indicatorBeeNum) Bee(i).SetPosition(beeSpawnPoint->Position());
        if (attackDeadBodyTimer > CallerDistance) return false;
        Bee(i).SetActive(true);
    }
    return false;
}

// Switches the sting off, lets the swarm hover for another `attackDeadBodyTime`, then sends it
// home. With 2 seconds there, the swarm hovers for about 2 seconds with the sting as it was and
// about 2 more with it off.
bool Beehive::StepDeath(Death& death) {
    if (!std::exchange(death.started, true)) {
        SetSting(false);
        return true;
    }
    if (!death.returning) {
        death.elapsed += Time::StepLength;
        if (death.elapsed < attackDeadBodyTime) return true;
        beesMoving = false;
        death.returning = true;
        death.elapsed = 0;
        return true;
    }
    death.elapsed += Time::StepLength;
    int flying = 0;
    // The indicator bees are left out of the count. The routine ends when no counted bee is still
    // flying, or after `MostReturnTime`, so a bee that never gets near the hive cannot keep it
    // going.
    for (int i = 0; i < BeeCount() - indicatorBeeNum; ++i) {
        Object& bee = Bee(i);
        if (!bee.IsActive()) continue;
        if (glm::distance(bee.Position(), beeSpawnPoint->Position()) < HomeReach) {
            bee.SetActive(false);
        } else {
            ++flying;
        }
    }
    return death.elapsed < MostReturnTime && flying > 0;
}

// Each step

void Beehive::OnPieceStep() {
    if (Paused() || BeeCount() == 0) return;
    const float step = Time::StepLength;

    // Once `followedCharacter` is cleared, `targetPosition` keeps its last value, and that is the
    // spot the swarm hovers over. While `beesMoving` is false the value is replaced below by the
    // hive.
    if (followedCharacter) targetPosition = followedCharacter->GetObject().Position();
    float speed = beeSpeed;
    if (beesMoving) {
        // The timer doubles as a flag: 0 means that the chase is still on. It therefore starts at
        // one step, not at 0, when the chase ends.
        if (attackDeadBodyTimer > 0) {
            attackDeadBodyTimer += step;
            if (attackDeadBodyTimer > attackDeadBodyTime && !beeDeathAnim) beeDeathAnim = Death{};
        } else if (followedCharacter &&
                   (IsOver(*followedCharacter) || followedCharacter->Success() || followedCharacter->InBlackHole())) {
            attackDeadBodyTimer = step;
            followedCharacter = nullptr;
        }
    } else {
        targetPosition = beeSpawnPoint->Position();
        speed = returnBeeSpeed;
    }
    MoveSwarm(speed);

    // Recorded after the middle has moved and before the bees do, so 0 steps back means this
    // step's position.
    beeHistoryCurrentIndex = (beeHistoryCurrentIndex + 1) % static_cast<int>(beeHistory.size());
    beeHistory[beeHistoryCurrentIndex] = bees->GetObject().Position();
    if (beesUnleashed && (!followedCharacter || followedCharacter->Dying())) bees->Disappear();

    UpdateStates(beesUnleashed);
    for (int i = 0; i < BeeCount(); ++i) MoveBee(i);

    if (beeDeathAnim && !StepDeath(*beeDeathAnim)) beeDeathAnim.reset();
    if (beeBirthAnim && !StepBirth(*beeBirthAnim)) beeBirthAnim.reset();
}

void Beehive::MoveSwarm(float speed) {
    Object& swarm = bees->GetObject();
    const Vec3 way = targetPosition - swarm.Position();
    const float length = glm::length(way);
    // Besides ending needless moves, this keeps the division by `length` below away from zero.
    if (length <= LeastSwarmStep) return;
    const float reach = speed * Time::StepLength;
    // A speed of 6 and a step of 0.02 s reach 0.12. From 0.1 away the swarm lands on the target
    // instead of passing it and swinging back.
    swarm.SetPosition(length < reach ? targetPosition : swarm.Position() + way / length * reach);
}

Vec3 Beehive::BeePastPosition(int framesInPast) const {
    const int size = static_cast<int>(beeHistory.size());
    const int back = std::clamp(framesInPast, 0, size - 1);
    // The remainder of a negative number is negative in C++, hence the added size. With 100
    // entries, index 3 and 10 steps back, -7 becomes 93. Requests beyond the ring get its oldest
    // entry.
    return beeHistory[((beeHistoryCurrentIndex - back) % size + size) % size];
}

void Beehive::UpdateStates(bool released) {
    const int count = BeeCount();
    for (int i = 0; i < count; ++i) {
        BeeState& state = beeState[i];
        if (!released) {
            state = i < count - indicatorBeeNum ? BeeState::INACTIVE : BeeState::WALKONHIVE;
        } else if (followedCharacter) {
            if (state != BeeState::POSTSWARM) state = BeeState::SWARM;
            if (followedCharacter->Dying() && state == BeeState::SWARM && Chance(randomRateOfPostSwarm)) {
                state = BeeState::POSTSWARM;
            }
        } else {
            // The second test sees the result of the first, so a bee can go from SWARM to
            // DISAPPEAR in a single step, though rarely.
            if (state == BeeState::SWARM && Chance(randomRateOfReturnToHive)) state = BeeState::POSTSWARM;
            if (state == BeeState::POSTSWARM && Chance(randomRateOfReturnToHive)) state = BeeState::DISAPPEAR;
        }
    }
}

void Beehive::MoveBee(int i) {
    const BeeState state = beeState[i];
    Object& bee = Bee(i);
    if (state == BeeState::INACTIVE || (state == BeeState::DISAPPEAR && !bee.IsActive())) return;

    const float step = Time::StepLength;
    const float time = Time::Now();
    const float id = static_cast<float>(ID);
    const float index = static_cast<float>(i);
    const float share = index / static_cast<float>(BeeCount());
    const Vec3 position = bee.Position();
    const Vec3 swarm = bees->GetObject().Position();
    Vec3& velocity = followBeesVelocity[i];
    float& heading = randomHeading[i];
    float& strength = randomMagnitude[i];

    // The heading adds up from step to step, while the strength is drawn afresh. `id` and `index`
    // shift the samples so that hives and bees differ. Despite its name, a larger `slower` runs
    // through the noise faster: bee 10 in POSTSWARM reads the heading noise at 0.6 instead of 0.5.
    const auto wander = [&](float slower, float turn) {
        heading += (Noise((time * (noiseTemporalSpeedHeading + slower)) + id + 23 * index, index) - 0.5f) * turn;
        strength = Noise((time * (noiseTemporalSpeedMagnitude + slower)) + id + 95 * index, index);
    };
    Vec3 force(0), acceleration(0);
    float keep = 1, angle = 0, scale = 1;
    switch (state) {
        case BeeState::SWARM: {
            wander(0, randomOffsetFluctuationRate);
            const Vec3 direction(std::cos(heading), std::sin(heading), 0);
            // The curve turns a bee's index into how many steps it lags behind the middle, which
            // strings the bees out along the path.
            const Vec3 trail = BeePastPosition(static_cast<int>(std::floor(followBeeCurve.Evaluate(index))));
            force = direction * randomHeadingSpeed * headingSpeedThroughSwarm.Evaluate(share) * strength *
                        followBeeDistanceToClumpRandomNoiseMod.Evaluate(glm::distance(swarm, position)) +
                    (trail - position) * targetModifierSpeed;
            const float size = glm::length(force);
            if (size > LeastForce) {
                acceleration =
                    force / size * followBeeAccelerationDistanceModifier.Evaluate(size) * followBeeAccel * step;
            }
            keep = velocityDampeningFriction;
            angle = Heading(velocity);
            break;
        }
        case BeeState::POSTSWARM: {
            wander(0.01f * index, randomOffsetFluctuationRate * FullTurn);
            const Vec3 direction(std::cos(heading), std::sin(heading), 0);
            force = direction * postSwarmRandomHeadingSpeed * strength *
                    followBeeDistanceToClumpRandomNoiseMod.Evaluate(glm::distance(swarm, position));
            const float size = glm::length(force);
            if (size > LeastForce) {
                acceleration =
                    force / size * followBeeAccelerationDistanceModifier.Evaluate(size) * followBeeAccel * step;
            }
            keep = postSwarmRandomFriction;
            angle = heading;
            scale = ScatteredScale;
            break;
        }
        case BeeState::DISAPPEAR: {
            wander(0, randomOffsetFluctuationRate * FullTurn);
            const Vec3 direction(std::cos(heading), std::sin(heading), 0);
            // There is no pull towards the hive here: the distance to the spawn point just scales
            // the wandering.
            force =
                direction * returnRandomHeadingSpeed * strength *
                disappearBeeDistanceToClumpRandomNoiseMod.Evaluate(glm::distance(beeSpawnPoint->Position(), position));
            acceleration = force * disappearBeeAccelerationIndexModifier.Evaluate(index) * followBeeAccel * step;
            keep = velocityDampeningFriction;
            angle = heading;
            // From a scale of 0.9, sixteen steps of shrinking give about 0.025, and the next step
            // hides the bee. Its scale goes back to 1 for the next time it is shown.
            scale = bee.LocalScale().x * ShrinkPerStep;
            if (bee.LocalScale().x < GoneScale) {
                bee.SetActive(false);
                scale = 1;
            }
            break;
        }
        case BeeState::WALKONHIVE: {
            heading += (Noise(time * noiseTemporalSpeedHeading + id + 23 * index, index) - 0.5f) *
                       beeWalktemporalNoiseSpeed * FullTurn;
            strength = std::max(beeWalkMinimumRandomMagnitude,
                                Noise(time * noiseTemporalSpeedMagnitude + id + 95 * index, index));
            const Vec3 direction(std::cos(heading), std::sin(heading), 0);
            const Vec3 walk = beeWalkPoint->Position();
            force = direction * beeWalkRandomSpeed * strength +
                    (walk - position) * walkingBeeAccelerationDistanceModifier.Evaluate(glm::distance(walk, position)) *
                        beeWalkSpeed;
            acceleration = force * step;
            keep = beeWalkFriction;
            angle = Heading(velocity);
            break;
        }
        case BeeState::INACTIVE: return;
    }
    // With next to no force nothing is applied, neither angle nor scale, so a bee in DISAPPEAR
    // does not shrink in such a step.
    if (glm::length(force) <= LeastForce) return;
    velocity += acceleration;
    velocity *= keep;
    // Velocity is in units a step, so no step length appears here. Under a steady acceleration `a`
    // and a `keep` of 0.97, it levels off at about 32 times `a`.
    bee.SetPosition(bee.Position() + velocity);
    bee.SetAngle(angle);
    bee.SetLocalScale(Vec3(scale));
}

}  // namespace brambleton
