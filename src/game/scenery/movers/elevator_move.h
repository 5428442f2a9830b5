#pragma once

#include "game/scenery/movers/measuring_mover.h"

namespace brambleton {

/// A lift that rides up and down through the level during the run, carrying its riders. In hot-seat play each turn
/// finds it back at the bottom at once, rather than watching it sink back.
class ElevatorMove : public MeasuringMover {
public:
    void Describe(Fields& fields) override;
    void Activate() override;
    void Reset() override;

    bool Animating() const { return animating; }

protected:
    void OnStart() override;
    void ToPlayMode() override;
    void ToSuddenDeath() override;

private:
    void Stop();
    void InstantReset();

    bool animating = false;
};

}  // namespace brambleton
