#pragma once

#include <memory>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class SyncedRandom;

/// One of the kraken's tentacles. Its manager picks its attack and side; what the attack does is its animation.
class KrakenTentacle : public Component {
public:
    void Describe(Fields& fields) override;

    void StartTentacle();
    /// Keeps the attack for the next entry and draws the side it comes from.
    void PreSelectAttack(int attackIndex);
    /// The warning splash on the water.
    void PlayFeedback();
    void DoPause();
    void DoUnpause();
    /// Sends every animator back to its first state.
    void DoReset();

    void SetRandom(std::shared_ptr<SyncedRandom> random) { _random = std::move(random); }
    SyncedRandom* Random() const { return _random.get(); }

    const std::vector<int>& PossibleAttackIndexes() const { return possibleAttackIndexes; }
    int Side() const { return _side; }

private:
    void OnCreate() override;
    Routine ResetAnimators();

    Ref<Animator> visualAnimator;
    Ref<Animator> krakenSplashAnimator;
    float maximumPositionY = 0;
    float minimumPositionY = -7;
    std::vector<int> possibleAttackIndexes;
    Ref<Object> _pivot;
    std::shared_ptr<SyncedRandom> _random;
    std::vector<Ref<Animator>> _allAnimators;
    int _currentAnimIndex = 0;
    int _side = 0;
};

}  // namespace brambleton
