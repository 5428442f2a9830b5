#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/tags/tag.h"

namespace brambleton {

class Body;
class Collider;
class Sprite;

/// A block of ice that the iceberg's spawner drops. Every peer flies its own copy from the same start, so only its
/// making is sent. It is harmless for a moment after it appears, and shatters on the first solid thing it meets.
class FallingIce : public Component, public IGameEventListener {
public:
    /// A solid contact with one of these all is a hit on a character.
    static constexpr Tag solidPlayerMask = Tag::Player | Tag::Solid;
    /// A trigger counts if it is any of these and none of those that it ignores.
    static constexpr Tag triggerCheckMask = Tag::Solid;
    static constexpr Tag triggerIgnoreMask = Tag::Body | Tag::Player;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    float Age() const { return timeAlive; }
    /// Where it appeared.
    Vec3 Origin() const { return killBoundary.center; }
    bool Collided() const { return collided; }
    bool Harmful() const;
    Vec2 Velocity() const;
    float Spin() const;

    float Speed = 6;  ///< Along its up direction, as it appears.
    Bounds killBoundary{Vec3(0), Vec3(80, 60, 2)};
    float Lifespan = 8;  ///< Seconds.
    bool UseGravity = true;
    float GravityScale = 1;
    float NotDeadlyTime = 0.5f;  ///< Seconds.

private:
    void OnStart() override;
    void OnStep() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    void Hit(Tag otherTags);
    void Break();
    void Pause();
    void Unpause();
    void SetCollidersEnabled(bool enabled);

    Ref<Body> body;
    Ref<Sprite> spriteRenderer;
    Template<> debris;
    std::string HitSoundEvent;
    std::string HitSoundEventPlayer;

    bool collided = false;
    Ref<Object> collidedWithObject;
    bool Paused = false;
    bool scoreboard = false;
    Vec3 pauseVel{0};
    float timeAlive = 0;
    bool listening = false;
};

}  // namespace brambleton
