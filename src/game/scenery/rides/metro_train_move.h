#pragma once

#include <string>
#include <vector>

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

class Collider;

/// A metro train that runs through the station while the players run. It is solid only while it runs, and whoever
/// reaches the goal no longer collides with it, so that it cannot shove a winner about.
class MetroTrainMove : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void Activate() override;
    void Reset() override;

protected:
    void OnCreate() override;
    void ChangeListener(bool adding) override;
    Wait TimeToWaitForResetReactivation() override;

private:
    void SetCollidersActive(bool active);

    std::string StartSoundFXString;
    std::string StopSoundFXString;
    std::vector<Ref<Collider>> colliders;
};

}  // namespace brambleton
