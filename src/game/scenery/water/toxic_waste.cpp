/*
 * Drives a block's leak animation through one animator bool, which Activate raises, Reset lowers
 * and InGameplay reads back, so there is no second copy of the state to keep in step. Pausing
 * freezes the main animator and the child animators gathered in OnCreate by setting their speed to
 * 0. Reset also resets the pool manager, if there is one.
 */
#include "game/scenery/water/toxic_waste.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "game/scenery/water/toxic_pool_manager.h"

namespace brambleton {
namespace {

constexpr const char* InGameplayParameter = "inGameplay";

}  // namespace

REGISTER_COMPONENT(ToxicWaste);

void ToxicWaste::OnCreate() {
    ActiveBlock::OnCreate();
    animator = Find<Animator>();
    for (const Ref<Animator>& child : FindAllInChildren<Animator>(Inactive::Include)) {
        if (child != animator) childAnimators.push_back(child);
    }
    manager = Find<ToxicPoolManager>();
    Audio::Post("SFX_Level_ToxicTower", GetObject());
}

bool ToxicWaste::InGameplay() const {
    return animator && animator->GetBool(InGameplayParameter);
}

void ToxicWaste::Activate() {
    ActiveBlock::Activate();
    if (animator) animator->SetBool(InGameplayParameter, true);
}

void ToxicWaste::Reset() {
    ActiveBlock::Reset();
    if (animator) animator->SetBool(InGameplayParameter, false);
    if (manager) manager->DoReset();
}

void ToxicWaste::Pause() {
    ActiveBlock::Pause();
    SetSpeed(0);
}

void ToxicWaste::Unpause() {
    ActiveBlock::Unpause();
    // The speed goes back to 1, not to whatever it was before the pause.
    SetSpeed(1);
}

void ToxicWaste::SetSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
    for (const Ref<Animator>& child : childAnimators) {
        if (child) child->SetSpeed(speed);
    }
}

}  // namespace brambleton
