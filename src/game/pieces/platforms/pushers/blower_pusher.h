#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/physics/query.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class Character;
class Projectile;

/// The wind of a blower: a trigger region that pushes the characters in it along the axis from `BlowerBase` to
/// `BlowerDirectionTarget`, weaker far from the fan and off its axis. A solid piece between a character and the fan
/// shields it. A region that is a `projectilePusher` bends the flight of the shots in it instead, those that can see
/// the fan.
class BlowerPusher : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    float strength = 1;
    float speedInCommonFactor = 0;  ///< How much moving with the wind weakens it.
    Curve distanceFactor;           ///< Over the axis: 0 at the base, 1 at the target.
    Curve offcenterFactor;          ///< Across it: 0 on the axis, 1 at the perpendicular marker.
    Ref<Object> BlowerBase;
    Ref<Object> BlowerDirectionTarget;
    Ref<Object> BlowerPerpendicular;
    LayerMask layerMask = LayerMask::All;
    bool projectilePusher = false;

    /// Whether it knows where the wind starts and where it goes.
    bool HasAxis() const { return BlowerBase && BlowerDirectionTarget; }

    /// The first thing met looking back from `from` against the wind, if any.
    Ref<Collider> FirstHitLookingBack(Vec2 from);
    /// Whether that is a fan.
    bool SeesFan(Vec2 from);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override { Offer(other); }
    void OnTriggerStay(Collider& other) override { Offer(other); }
    void OnTriggerExit(Collider& other) override;

    void Offer(Collider& other);
    void PushProjectiles(Vec2 base, Vec2 axis);
    void Blow(Character& character, Vec2 axis, Vec2 across);
    bool Shielded(Vec2 from, Vec2 axis);
    void PostPresenceSounds();

    std::vector<Ref<Character>> affectedCharacters;  ///< Seen in the region during this physics step.
    std::vector<Ref<Character>> affectedCharactersLastFrame;
    std::vector<Ref<Projectile>> affectedProjectiles;
    std::vector<CastHit> hits;
    bool pauseAttraction = false;
};

}  // namespace brambleton
