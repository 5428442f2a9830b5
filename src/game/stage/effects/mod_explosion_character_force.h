#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

/// The blast of an exploding projectile: it throws the characters that it touches away from its centre.
class ModExplosionCharacterForce : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    Vec2 ImpulseAt(Vec2 position) const;

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<Object> CenterOfMass;
    float Strength = 0;  ///< Per unit of the blast's radius.
    float extraUp = 0;
    float CenterStrengthMultiplier = 1;
    float EdgeStrengthModifier = 1;
};

}  // namespace brambleton
