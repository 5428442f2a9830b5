/*
 * Moves a tentacle through one timed show: up from its hidden height, a spell of swaying, and back
 * down. StartTentacle draws the varying numbers and stamps the start time; OnUpdate then derives
 * the height from the clock, while the two swing angles build up their phases frame by frame. The
 * random source must be set first, since StartTentacle only hides the warning without it.
 */
#include "game/scenery/raft/tentacle.h"

#include <algorithm>
#include <cmath>

#include "engine/render/effects/particles.h"
#include "engine/scene/frame/time.h"
#include "game/core/util/synced_random.h"

namespace brambleton {

namespace {

constexpr float WarningHeight = 0.5f;

// Advances the caller's phase, then maps its sine from -1..1 onto from..to: between -2 and 2, a
// sine of 0.5 gives 1.
float Swing(float& phase, float speed, float from, float to) {
    phase += Time::Delta() * speed;
    return from + (to - from) * (std::sin(phase) + 1) / 2;
}

}  // namespace

REGISTER_COMPONENT(Tentacle);

void Tentacle::Describe(Fields& fields) {
    fields.Optional("tentacleWarningPrefab", tentacleWarningPrefab);
    fields.Required("baseTransform", baseTransform);
    fields.Required("tentacleTop", tentacleTop);
    fields.Optional("baseSpeed", baseSpeed);
    fields.Optional("topSpeed", topSpeed);
    fields.Optional("minimumPositionY", minimumPositionY);
    fields.Optional("maximumPositionY", maximumPositionY);
    fields.Optional("hiddenPositionY", hiddenPositionY);
    fields.Optional("yPositionOscillation", yPositionOscillation);
    fields.Optional("timeToShow", timeToShow);
    fields.Optional("timeToHide", timeToHide);
    fields.Optional("timeToSimulate", timeToSimulate);
    fields.Optional("baseStartRange", baseStartRange);
    fields.Optional("baseEndRange", baseEndRange);
    fields.Optional("topStartRange", topStartRange);
    fields.Optional("topEndRange", topEndRange);
}

void Tentacle::OnCreate() {
    if (!tentacleWarningPrefab || !GetObject().Parent()) return;
    // Made under the tentacle's parent, so it does not move with the tentacle and shares the local
    // space from which ShowWarning copies x and z.
    warning = tentacleWarningPrefab.Instantiate({.parent = GetObject().Parent()});
    warning->SetActive(false);
}

bool Tentacle::CheckIsSimulating() const {
    // Before its start the start time is the largest float, which no clock passes: a tentacle that has not been
    // started would otherwise count as moving, and be placed from a time that has not come.
    if (startTime == std::numeric_limits<float>::max()) return false;
    return Time::Now() < startTime + simulationTime;
}

void Tentacle::StartTentacle() {
    if (warning) warning->SetActive(false);
    if (!_random) return;
    // The order of these draws is part of the result: adding or moving one changes every later
    // value taken from the same source.
    baseSpeedFactor = _random->Range(0.9f, 1.2f);
    topSpeedFactor = _random->Range(0.9f, 1.2f);
    basePhase = static_cast<float>(_random->Range(0, 10));
    topPhase = static_cast<float>(_random->Range(-5, 5));
    oscillationFactor = _random->Range(0.8f, 2.0f);
    endHeight = _random->Range(minimumPositionY, maximumPositionY);
    simulationTime = timeToSimulate * _random->Range(0.8f, 1.3f);
    startTime = Time::Now();
}

void Tentacle::ShowWarning() {
    if (!warning) return;
    const Vec3 local = GetObject().LocalPosition();
    warning->SetLocalPosition(Vec3(local.x, WarningHeight, local.z));
    warning->SetActive(true);
    if (const Ref<Particles> particles = warning->Find<Particles>()) particles->Play();
}

float Tentacle::Height(float now) const {
    const float age = now - startTime;
    // With a hidden height of -25, an end height of -5 and a timeToShow of 1, an age of 0.25 gives
    // -20.
    if (age < timeToShow) return hiddenPositionY + (endHeight - hiddenPositionY) * std::max(age, 0.0f) / timeToShow;
    const float left = simulationTime - age;
    if (left < timeToHide) return hiddenPositionY + (endHeight - hiddenPositionY) * std::max(left, 0.0f) / timeToHide;
    // The clamp cuts off the sine's lower half, so the tentacle rests at endHeight -
    // yPositionOscillation between swells that peak as far above endHeight.
    const float sway = std::clamp(std::sin(now * oscillationFactor), 0.0f, 1.0f);
    return endHeight - yPositionOscillation + 2 * yPositionOscillation * sway;
}

void Tentacle::OnUpdate() {
    if (!CheckIsSimulating()) return;
    Vec3 local = GetObject().LocalPosition();
    local.y = Height(Time::Now());
    GetObject().SetLocalPosition(local);
    if (baseTransform)
        baseTransform->SetLocalAngle(Swing(basePhase, baseSpeed * baseSpeedFactor, baseStartRange, baseEndRange));
    if (tentacleTop) tentacleTop->SetLocalAngle(Swing(topPhase, topSpeed * topSpeedFactor, topStartRange, topEndRange));
}

}  // namespace brambleton
