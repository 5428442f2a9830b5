#pragma once

#include <functional>

#include "engine/anim/curve.h"
#include "engine/net/net_id.h"
#include "engine/system/containers.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;

/// Worth a point to whoever carries it to the goal. A character that touches it asks the host for it, and the host's
/// grant reaches every peer; each peer then moves its own copy behind the carrier. A carrier that dies drops it, and
/// in the modes where coins always come back, it glides home.
class Coin : public ActiveBlock {
public:
    using TargetPositionModifier = std::function<Vec3(Vec3 currentPosition, Vec3 targetPosition)>;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void Disable() override;
    void EnablePlaced() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Activate() override;
    /// A phase change or a level reset stops the coin: one that lies away from home sets off for it at once.
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    Ref<Character> Carrier() const { return carrier; }

    /// The grant, on every peer.
    void SetCarrier(Character& character);
    virtual void Pickup(Character& character);
    void Drop(Vec2 coinPosition, bool returnToRespawn);
    void DoAwardAnimation();
    virtual void returnCoinToSpawn();

    /// In free play and challenges, and wherever the template asks for it.
    bool AlwaysRespawn() const;
    bool AtSpawnPoint() const { return atSpawnPoint; }
    bool Awarded() const { return awarded; }
    bool Moving() const { return coinMoving; }
    bool PickupRequested() const { return pickupRequested; }

    /// Host only, and kept by `Character`: who may still bank or drop it, once. It outlasts the carrier, which the host
    /// forgets at the death or the goal, before that command arrives.
    Ref<Character> grantedTo;

    static inline std::vector<Ref<Coin>> AllCoins;

    /// Lets a level move the point that a carried coin flies toward. Keyed by who asked.
    static inline OrderedMap<Ref<Component>, TargetPositionModifier> ModifyTargetPosition;

protected:
    /// Brings it home from wherever it was let go, in a second.
    Routine GlideBack();
    /// Lets it be banked again.
    void ClearAwarded() { awarded = false; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Follow(Character& character);
    void LetGoOnDeath(Character& character);
    void BankAtGoal(Character& character);
    bool MayGrab(const Character& character, const Collider& touching) const;
    void ShowArt(bool show);

    Ref<Object> coinHolder;
    float returnToHolderTime = 1;
    float coinFollowDistance = 1;
    Curve coinFollowSpeed = Curve::Constant(8);
    Template<> coinEffect;
    std::string CoinPickUpSFX;
    bool ForceAlwaysRespawn = false;

    Ref<Character> carrier;
    Ref<Character> pickupRequester;
    Ref<Animator> animator;
    Vec3 startPosition{0};
    float randomExtraDistance = 0;
    bool atSpawnPoint = true;
    bool awarded = false;
    bool coinMoving = false;
    bool pickupRequested = false;
    bool dropRequested = false;
    bool skipMove = false;
};

}  // namespace brambleton
