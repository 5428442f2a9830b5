#pragma once

#include <utility>
#include <vector>

#include "engine/system/math/color.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;
class Collider;
class Projectile;

/// Swallows a character that touches its mouth, holds it out of sight for a moment and fires it at its muzzle with a
/// strong push. Shots that pass close to its middle come out of the muzzle too. Only the peer that owns a character
/// loads and fires it; the others see the swallow and the blast through the piece's surrogate.
class AnimalCannon : public ActiveBlock {
public:
    struct ChrCannonInfo {
        float time = 0;
        bool added = false;
        bool anticipation = false;
        bool launched = false;
    };

    struct CooldownInfo {
        float time = 0;  ///< Since the boost.
    };

    /// Those that exist, for respawns to find what holds a character.
    static inline std::vector<Ref<AnimalCannon>> AllAnimalCannon;

    void Describe(Fields& fields) override;

    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) override;
    void Act(float deltaTime) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    void ProcessChrsInCannon();
    void ShootCharacter(Character& character);
    void ShootProjectile(Projectile& projectile);

    /// Seconds since the object was last boosted; -1 if it has not been lately.
    float GetCooldownTime(const Object& object) const;

    void OnProjectileEnterTrigger(Collider& other);
    void OnProjectileExitTrigger(Collider& other);

    /// Lets every character inside go where it is.
    void CancelLaunch();
    void RemoveCharacterFromCannon(Character& chr);
    static void OnCharacterRespawned(Character& chr);

    /// For the launch clip.
    void SmookPoofSpawn();

    bool Holds(const Character& chr) const;
    int FacingDirection() const { return facingDirection; }
    Vec3 LaunchPosition() const;

    Ref<Animator> cannonAnimator;
    Ref<Object> LaunchTarget;
    Ref<Object> smokeTransform;
    Ref<Object> blurTransform;
    Color defaultSmokeColor = Color::White;
    float TimeToLaunch = 0.5f;
    float LaunchAnticipation = 0.2f;
    Ref<Object> boosterCenter;
    float boostCooldownTime = 0.3f;
    float boostRadius = 1;
    float boostCharacterStrength = 10;
    float boostProjectileStrength = 10;
    float boostAngle = 45;  ///< Where a puck that passes through leaves, from the cannon's x axis.

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;

private:
    void Load(Character& chr);
    void Launch(Character& chr);
    bool HasRoomAboveMuzzle() const;
    std::string ShotSound(const Character& chr) const;
    ChrCannonInfo* InfoOf(const Character& chr);

    std::vector<std::pair<Ref<Character>, ChrCannonInfo>> chrsInCannonData;
    std::vector<Ref<Character>> chrsToRemoveFromCannon;
    int netSurrogateLaunchInt = 0;
    std::vector<Ref<Projectile>> trackedProjectiles;
    std::vector<std::pair<Ref<Object>, CooldownInfo>> coolDowns;
    Color nextSmokeColor = Color::White;
    int facingDirection = 1;
};

/// The cannon's ear for shots: what enters or leaves its box.
class CannonProjectileTrigger : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<AnimalCannon> animalCannon;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace brambleton
