#pragma once

#include "engine/system/math/color.h"
#include "game/pieces/active_block.h"
#include "game/stage/effects/crumbling_block_data_asset.h"

namespace brambleton {

class Animator;
class Body;
class Character;
class Particles;

/// A block that wears away under characters. Hard landings, shots and bombs each break it one stage further, and at
/// the last it shakes, crumbles and falls away. Peers agree on its damage through the surrogate's number, which the
/// host decides; whether a reset mends it depends on the mode.
class CrumblingBlock : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void SetInitialDamageLevel(int damage, bool allowDamageReset) override;
    void AddBombDamage(int damageAmount) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ApplyDamageLevelSprite(int damage);
    /// For the shake's clip to call.
    void DisableSolidCollider();
    void CharacterTrigger(Character* chr);
    void ProjectileTrigger();
    void SetDamageLevel(int damage);
    /// Mends it and puts it back where it was placed.
    void ResetDamage();

    bool Falling() const { return falling; }

    float Delay = 0.5f;  ///< Seconds after a change of damage in which further hits are ignored.
    float fallDelay = 0.2f;
    float colliderOffDelay = 0.1f;
    float XAxis_VelocityTriggerValue = 2;
    float YAxis_VelocityTriggerValue = 10;
    Ref<Sprite> mainArtSprite;
    float gravityValue = -2;
    float gravityFloor = -200;  ///< Below this it stops; a block put at its last stage directly waits here.
    Ref<Particles> crumbleParticles;
    Color particleColor = Color::White;
    CrumblingBlockDataAsset artReference;
    float crumbleFPS = 18;
    bool AllowReset = true;

protected:
    void OnStart() override;
    void OnPieceStep() override;

private:
    void BlockHit();
    void HearSurrogate();
    /// False where the block, switched off, leaves the rest of its step undone.
    bool FollowSurrogate(float deltaTime);
    bool Settled() const;
    void TakeDamageFromSurrogate(int damage);
    void Fall(float deltaTime);
    Routine emitParticles();

    float fallTime = 0;
    float collideTime = 0;
    bool DamageResultDelay = false;
    bool fallAudioPlayed = false;
    bool falling = false;
    float velocityY = 0;
    Ref<Body> rb;
    Ref<Animator> animator;
    bool surrogateSynced = false;
    Ref<NetworkSurrogate> heardSurrogate;
};

/// Tells its block which character entered it.
class CrumblingBlockCharacterTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<CrumblingBlock> crumblingblock;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Tells its block that whatever entered it breaks it: its layer decides what can reach it, shots and breakers.
class CrumblingBlockProjectileTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<CrumblingBlock> crumblingblock;

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace brambleton
