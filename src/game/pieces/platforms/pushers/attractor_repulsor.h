#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class CircleCollider;
class Projectile;

/// A round region that draws the shots in it towards its middle, or throws them out when `pushAccel` is positive,
/// turns them to face the middle, and ends those that reach `innerRadius`.
class AttractorRepulsor : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    float radius = 10;
    float innerRadius = 1;  ///< Shots that come this close are caught.
    float pushAccel = -10;  ///< Away from the middle, at full strength; below 0 it pulls.
    Curve distanceFactor;   ///< By how near a shot is: 0 at the edge, 1 in the middle.
    float centerRotateDelay = 0.2f;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override { Offer(other); }
    void OnTriggerStay(Collider& other) override { Offer(other); }
    void OnTriggerExit(Collider& other) override;

    void Offer(Collider& other);
    void FitCollider();

    std::vector<Ref<Projectile>> affectedProjectiles;
    Ref<CircleCollider> circle;
    bool pauseAttraction = false;
};

}  // namespace brambleton
