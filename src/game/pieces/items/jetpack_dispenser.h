#pragma once

#include "engine/anim/animator_id.h"
#include "engine/assets/template.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class Jetpack;
class Sprite;

/// Hands out a fresh jetpack whenever the last one was taken, a few to a run. The host makes each one and names it
/// in the surrogate's value; the other peers make their copies when that value changes.
class JetpackDispenser : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) override;
    void Act(float deltaTime) override;
    void Activate() override;
    void Reset() override;

    /// Lets the waiting jetpack out. The dispense clip calls it; the first of a run comes out at once.
    void RevealDispenseJetPack();

    Ref<Jetpack> CurrentJetpack() const { return currentJetpack; }
    int JetpacksLeft() const { return jetpacksLeft; }

protected:
    void ToPlaceMode(bool enableSelection) override;

private:
    void MakeJetpack();
    void HandOut();

    int JetpacksPerRound = 1;
    bool InfiniteJetpacks = false;
    float JetpackCooldown = 3;
    Template<Jetpack> JetpackTemplate;
    Ref<Object> JetpackSpawnPoint;
    Ref<Animator> animator;
    Ref<Sprite> FakeJetpack;

    float timeSinceLastJetpack = 0;
    int jetpacksLeft = 0;
    Ref<Jetpack> currentJetpack;
    bool firstJetPack = true;
    int lastNetIDofJetpack = 0;
};

}  // namespace brambleton
