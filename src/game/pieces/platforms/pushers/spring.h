#pragma once

#include "engine/system/containers.h"
#include "game/pieces/placeable.h"

namespace brambleton {

class Animator;
class Character;
class Collider;
class NetworkSurrogate;

/// Throws a character who lands on its pad the way the pad faces. It works in every phase, so players can try it out
/// while they build.
class Spring : public Placeable {
public:
    void Describe(Fields& fields) override;

    /// Seconds before it throws the same character again.
    static constexpr float pushDelay = 0.2f;

    Ref<Collider> Trigger;  ///< The pad.
    float Strength = 16;
    Vec2 Direction{0, 1};  ///< In its own turn.
    Ref<Animator> SpringAnimator;

private:
    void OnPieceStep() override;
    void OnCollisionEnter(const Collision& collision) override { Touch(collision); }
    void OnCollisionStay(const Collision& collision) override { Touch(collision); }

    /// Has its surrogate's trigger wake it, for it rests in the step meanwhile.
    void HearSurrogate();
    void Touch(const Collision& collision);
    bool IsAbove(const Character& character) const;
    void Throw(Character& character);
    void Bounce();

    OrderedMap<Ref<Character>, float> lastPushed;  ///< Seconds since the level was loaded.
    Ref<NetworkSurrogate> heardSurrogate;
};

}  // namespace brambleton
