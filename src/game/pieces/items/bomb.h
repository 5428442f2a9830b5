#pragma once

#include <string>

#include "game/pieces/placeable.h"

namespace brambleton {

class Animator;
class BombKillzone;

/// Clears pieces out of the level rather than staying in it. Its clip lights the fuse once it is placed, calls
/// `ExplodeSound` and reaches "Explode", when everything in its zone goes, and ends with `FinishExplode`: only then
/// does the player's placement count.
class Bomb : public Placeable {
public:
    void Describe(Fields& fields) override;

    void EnablePlacement(bool showGuides) override;
    void Enable() override;
    void Disable() override;
    virtual void Place(int playerNumber);
    void Place(int playerNumber, bool sendEvent, bool force) override;

    virtual void onExplode();

    /// For the clip.
    void ExplodeSound();
    void FinishExplode();

    bool Armed() const { return bombArmed; }
    bool Exploded() const { return bombExploded; }

    Ref<BombKillzone> Killzone;
    Ref<Sprite> BombSprite;
    Ref<Animator> BombAnimator;
    std::string ExplodeSoundString;
    std::string FuseSoundString;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool bombArmed = false;
    bool bombExploded = false;

private:
    /// How long a piece this far away waits before it goes.
    static float DestructionDelay(float distance);
};

}  // namespace brambleton
