#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;

/// A trap door: a character that lands on it starts a short count, and then it swings open and lets everything through
/// until the next reset. A landing seen by any peer opens it on all of them.
class CollapsingBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Disable() override;
    void Enable() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    bool Collided() const { return collided; }

    float Delay = 0.3f;  ///< Seconds from the landing to the opening.
    Ref<Animator> TrapDoorAnimator;
    /// How far above the piece's origin the feet must be for a touch to count as a landing.
    float VyTriggerOffset = 0.3f;

protected:
    void OnPieceStep() override;

private:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void Touch(const Character& character);
    void Open();

    bool collided = false;
    float collideTime = 0;
    bool real = false;
    bool soundPlayed = false;
};

}  // namespace brambleton
