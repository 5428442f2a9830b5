#pragma once

#include "game/pieces/placeable.h"

namespace brambleton {

/// A piece that does something during a run. Every change of phase stops and rewinds it; the round controller then
/// switches it on again.
class ActiveBlock : public Placeable {
public:
    /// Whether `Act` runs every frame, after every physics step, or not at all.
    enum class ActMode { UPDATE, FIXED, NEVER };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void Disable() override;

    bool Active() const { return isActive; }

    /// Calls `Activate` if this switches it on.
    void SetActive(bool active);

    /// Also behind a scoreboard.
    bool Paused() const { return paused || scoreboard; }

    /// One tick, while it is active and not paused. An override never calls this one: the tick learns from reaching it
    /// that the class has nothing to do there, and ends.
    virtual void Act(float deltaTime);
    virtual void Activate() {}

    /// Returns it to how it was placed.
    virtual void Reset() {}

    /// For what runs outside `Act`, such as animations and sounds.
    virtual void Pause() {}
    virtual void Unpause() {}

protected:
    void OnEnable() override;
    void ToPlayMode() override;
    void ToPlaceMode(bool enableSelection) override;
    void ToSuddenDeath() override;

    /// How long it rests, rewound, in a level reset.
    virtual Wait TimeToWaitForResetReactivation() { return NextStep(); }

    /// Called from `Act`: the ticks after this one would do nothing, so it sleeps until `Rouse`, which whoever gives
    /// it something to do calls.
    void RestTick() { restsInTick = true; }
    /// Wakes the tick when the block can act.
    void Rouse();

    ActMode ActUpdateMode = ActMode::FIXED;
    bool isActive = false;
    bool paused = false;
    bool scoreboard = false;

private:
    void StopAndRewind();
    Routine Tick();
    Routine CompleteReset();

    RoutineHandle ticking;
    bool actsNothing = false;
    bool restsInTick = false;
};

}  // namespace brambleton
