#pragma once

#include <limits>
#include <memory>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Particles;
class SyncedRandom;

/// A tentacle moved by code rather than by animations: it rises, sways with its tip, and sinks again after a while.
/// Every choice comes from the source that it is handed, so tentacles handed the same source move alike.
class Tentacle : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRandom(std::shared_ptr<SyncedRandom> random) { _random = std::move(random); }
    SyncedRandom* Random() const { return _random.get(); }

    void StartTentacle();
    /// Shows where the tentacle is about to come up.
    void ShowWarning();
    bool CheckIsSimulating() const;

    float EndHeight() const { return endHeight; }
    float SimulationTime() const { return simulationTime; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    float Height(float now) const;

    Template<Object> tentacleWarningPrefab;
    Ref<Object> baseTransform;
    Ref<Object> tentacleTop;
    float baseSpeed = 1;
    float topSpeed = 2;
    float minimumPositionY = -10.5f;
    float maximumPositionY = 0;
    float hiddenPositionY = -25;
    float yPositionOscillation = 0.5f;
    float timeToShow = 1;                         ///< Seconds.
    float timeToHide = 3;                         ///< Seconds.
    float timeToSimulate = 20;                    ///< Seconds, before the draw that varies it.
    float baseStartRange = -2, baseEndRange = 2;  ///< Degrees.
    float topStartRange = -5, topEndRange = 5;    ///< Degrees.

    std::shared_ptr<SyncedRandom> _random;
    Ref<Object> warning;
    float startTime = std::numeric_limits<float>::max();
    float simulationTime = 0;
    float endHeight = 0;
    float oscillationFactor = 1;
    float baseSpeedFactor = 1, topSpeedFactor = 1;
    float basePhase = 0, topPhase = 0;
};

}  // namespace brambleton
