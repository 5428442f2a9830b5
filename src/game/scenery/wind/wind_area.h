#pragma once

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Character;
class Projectile;

/// A stretch of the level where the air moves. Every step it blows on the characters and the shots inside it: along
/// one direction, or, as a black hole, towards a centre and the harder the nearer. A character is only handed the
/// wind, which its own physics then feels; a shot has its speed changed here. Every peer blows alike by itself.
class WindArea : public Component, public IGameEventListener {
public:
    enum class OperationMode { Wind, Blackhole };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Not normalised. A black hole blows this way on whatever is at its very centre.
    Vec2 blowDirection{0};

    bool Paused() const { return pauseWind; }
    bool Holds(const Character& character) const;
    bool Holds(const Projectile& projectile) const;

private:
    struct Blow {
        Vec2 direction;
        float strength;
    };

    void OnStart() override;
    void OnDestroy() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override { Admit(other); }
    void OnTriggerStay(Collider& other) override { Admit(other); }
    void OnTriggerExit(Collider& other) override;

    void Admit(const Collider& other);
    Blow BlowAt(Vec3 where, float strength) const;
    void BlowOn(Projectile& projectile) const;

    OperationMode operationMode = OperationMode::Wind;
    bool pauseWind = false;
    float projectileBlowPower = 0;  ///< On shots that fly straight; also how fast they turn into the wind.
    float projectileBlowPowerAgainstGravity = 0;
    float characterBlowPower = 0;
    Curve blackHoleDistanceAttenuation = Curve::Constant(1);  ///< Over the distance from the centre.
    Ref<Object> blackholeCenter;

    OrderedSet<Ref<Character>> affectedCharacters;
    OrderedSet<Ref<Projectile>> affectedProjectiles;
    std::vector<Ref<Projectile>> destroyedProjectiles;
};

}  // namespace brambleton
