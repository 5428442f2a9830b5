#pragma once

#include "engine/net/net_id.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Character;

/// Lets the first character to touch it fly. The touch only asks the host, and the host's grant reaches every peer,
/// which then hands its own copy to the character.
class Jetpack : public ActiveBlock {
public:
    void Disable() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Activate() override;
    void Pause() override;
    void Unpause() override;

    Ref<Character> Carrier() const { return carrier; }
    bool PickupRequested() const { return pickupRequested; }

    /// The grant, on every peer.
    void SetCarrier(Character& character);
    virtual void Pickup(Character& character);

    /// In free play and challenges a placed jetpack is only hidden when taken, and comes back with the next run.
    static bool AlwaysRespawn();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    friend class JetpackDispenser;  // Brings a dispensed one into the run.

    bool MayTake(Character& character, const Collider& touching) const;
    void Forget();

    Ref<Character> carrier;
    Ref<Character> pickupRequester;
    Ref<Animator> animator;
    Vec3 startPosition{0};
    bool pickupRequested = false;
};

}  // namespace brambleton
