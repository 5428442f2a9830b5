/*
 * Plays a tentacle's attack through two animators, one for the limb and one for its splash.
 * PreSelectAttack fixes the attack and the side, PlayFeedback shows the warning, and StartTentacle
 * uses the stored choice, so the selection has to come first. Pausing and resetting work on all
 * the animators gathered at creation.
 */
#include "game/scenery/raft/kraken_tentacle.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_state_hook.h"
#include "engine/audio/audio.h"
#include "game/core/util/synced_random.h"

namespace brambleton {

namespace {

// One parameter with two meanings: the limb's animator takes an attack index from it, the splash's
// animator a splash number.
constexpr AnimatorId AttackType("state");
constexpr int WarningSplash = 1;
constexpr int EntrySplash = 2;
// How long the animated children stay switched off during a reset.
constexpr float ResetSeconds = 0.2f;

/// On the rest state of a tentacle's graphs: the attack is over, so the next entry starts from nothing.
class Kraken_ResetState : public AnimatorStateHook {
public:
    void OnStateEnter(Animator& animator) const override { animator.SetInt(AttackType, 0); }
};

REGISTER_STATE_HOOK(Kraken_ResetState);

}  // namespace

REGISTER_COMPONENT(KrakenTentacle);

void KrakenTentacle::Describe(Fields& fields) {
    fields.Required("visualAnimator", visualAnimator);
    fields.Required("krakenSplashAnimator", krakenSplashAnimator);
    fields.Required("pivot", _pivot);
    fields.Optional("maximumPositionY", maximumPositionY);
    fields.Optional("minimumPositionY", minimumPositionY);
    fields.Required("possibleAttackIndexes", possibleAttackIndexes);
}

void KrakenTentacle::OnCreate() {
    for (const Ref<Animator>& animator : GetObject().FindAllInChildren<Animator>()) _allAnimators.push_back(animator);
}

void KrakenTentacle::PreSelectAttack(int attackIndex) {
    _currentAnimIndex = attackIndex;
    // Without a random source the side stays as it was, and so does the height in StartTentacle.
    if (_random) _side = _random->Range(0, 2);
}

void KrakenTentacle::PlayFeedback() {
    if (krakenSplashAnimator) krakenSplashAnimator->SetInt(AttackType, WarningSplash);
}

void KrakenTentacle::StartTentacle() {
    Audio::Post("SFX_Level_Islands_Kraken_Tentacle_Enter", GetObject());
    // The splash stays on the water while the tentacle rises to its height.
    const Vec3 splashAt = krakenSplashAnimator ? krakenSplashAnimator->GetObject().Position() : Vec3(0);
    Vec3 local = GetObject().LocalPosition();
    if (_random) local.y = _random->Range(minimumPositionY, maximumPositionY);
    GetObject().SetLocalPosition(local);
    if (krakenSplashAnimator) krakenSplashAnimator->GetObject().SetPosition(splashAt);
    if (visualAnimator) visualAnimator->SetInt(AttackType, _currentAnimIndex);
    if (krakenSplashAnimator) krakenSplashAnimator->SetInt(AttackType, EntrySplash);
    // Side 1 keeps the limb as it is; any other value mirrors it across x.
    if (_pivot) _pivot->SetLocalScale(Vec3(_side == 1 ? 1 : -1, 1, 1));
}

void KrakenTentacle::DoPause() {
    for (const Ref<Animator>& animator : _allAnimators) {
        if (animator) animator->SetSpeed(0);
    }
}

void KrakenTentacle::DoUnpause() {
    for (const Ref<Animator>& animator : _allAnimators) {
        // Playback returns to speed 1, not to a remembered value.
        if (animator) animator->SetSpeed(1);
    }
}

void KrakenTentacle::DoReset() {
    StartRoutine(ResetAnimators());
}

Routine KrakenTentacle::ResetAnimators() {
    for (const Ref<Animator>& animator : _allAnimators) {
        // An animator on the tentacle's own object is passed over, so that the object running this
        // routine is not switched off by it.
        if (animator && &animator->GetObject() != &GetObject()) animator->GetObject().SetActive(false);
    }
    co_await Seconds(ResetSeconds);
    for (const Ref<Animator>& animator : _allAnimators) {
        // Checked again, since a reference may have gone empty during the wait.
        if (animator) animator->GetObject().SetActive(true);
    }
}

}  // namespace brambleton
