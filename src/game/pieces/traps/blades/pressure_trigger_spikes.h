#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;
class NetworkSurrogate;

/// Spikes that thrust up when a character steps on their plate. Whichever peer sees the step springs them on all.
class PressureTriggerSpikes : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Activate() override;
    void Reset() override;
    void Enable() override;
    void Pause() override;
    void Unpause() override;

    /// Called by the animation once the spikes are back down.
    void SpikesOver();

    bool Triggered() const { return triggered; }

    Ref<Animator> animator;
    Ref<CheckColliding> Trigger;  ///< The plate.
    float lockOutTime = 1;        ///< Seconds for which a reset leaves them harmless.

protected:
    void OnStart() override;
    void OnPieceStep() override;

private:
    void HearSurrogate();
    void Spring();
    void SpringForTheFirstOnThePlate();
    bool SpringsThem(const Character& character) const;

    bool triggered = false;
    float LockOutTimer = 0;
    bool deathTriggerOnce = false;  ///< A body has sprung them already, and may not again.
    Ref<NetworkSurrogate> heardSurrogate;
};

}  // namespace brambleton
