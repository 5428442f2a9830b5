/*
 * Each public step sets animator bools, and some also post a sound or switch the pool's bubbles.
 * The steps keep no record of progress and do not check their order, so the calling animation sets
 * the sequence. What one step raises, a later one or DoReset has to lower.
 */
#include "game/scenery/water/toxic_pool_manager.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"

namespace brambleton {
namespace {

// Gate and valve share "opened"; base, waterfall and leaking bubbles share "leaking". The
// animators' own parameters must be spelled the same.
constexpr const char* Opened = "opened";
constexpr const char* Leaking = "leaking";

}  // namespace

REGISTER_COMPONENT(ToxicPoolManager);

void ToxicPoolManager::Describe(Fields& fields) {
    fields.Optional("poolBubbles", poolBubbles);
    fields.Required("poolGateAnimator", poolGateAnimator);
    fields.Required("toxicWasteBaseAnimator", toxicWasteBaseAnimator);
    fields.Required("toxicWasteWaterfallAnimator", toxicWasteWaterfallAnimator);
    fields.Required("valveAnimator", valveAnimator);
    fields.Required("bubblesLeakingAnimator", bubblesLeakingAnimator);
    fields.Operation<&ToxicPoolManager::StartPoolFillSound>("StartPoolFillSound");
    fields.Operation<&ToxicPoolManager::StartOpenGate>("StartOpenGate");
    fields.Operation<&ToxicPoolManager::StartWaterfallBase>("StartWaterfallBase");
    fields.Operation<&ToxicPoolManager::StartWaterfall>("StartWaterfall");
    fields.Operation<&ToxicPoolManager::StartCloseGate>("StartCloseGate");
    fields.Operation<&ToxicPoolManager::StopBubblesLeaking>("StopBubblesLeaking");
    fields.Operation<&ToxicPoolManager::StopWaterfall>("StopWaterfall");
}

void ToxicPoolManager::OnCreate() {
    Audio::Post("SFX_Level_ToxicTower_Sludge_Start", GetObject());
}

void ToxicPoolManager::OnDestroy() {
    // Pairs with the start posted in OnCreate, so that the sludge sound does not outlast the
    // tower.
    Audio::Post("SFX_Level_ToxicTower_Sludge_Stop", GetObject());
}

void ToxicPoolManager::Set(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void ToxicPoolManager::SetBubbles(bool active) {
    for (const Ref<Object>& bubble : poolBubbles) {
        if (bubble) bubble->SetActive(active);
    }
}

// Can be called at any step, since it sets every bool and bubble outright instead of undoing the
// steps one by one. It posts no sound.
void ToxicPoolManager::DoReset() {
    Set(poolGateAnimator, Opened, false);
    Set(valveAnimator, Opened, false);
    Set(toxicWasteBaseAnimator, Leaking, false);
    SetBubbles(true);
    Set(toxicWasteWaterfallAnimator, Leaking, false);
    Set(bubblesLeakingAnimator, Leaking, false);
}

void ToxicPoolManager::StartPoolFillSound() {
    Audio::Post("SFX_Level_ToxicTower_Sludge_Fill", GetObject());
}

void ToxicPoolManager::StartOpenGate() {
    Audio::Post("SFX_Level_ToxicTower_Gate_Open", GetObject());
    Set(poolGateAnimator, Opened, true);
    Set(valveAnimator, Opened, true);
}

void ToxicPoolManager::StartWaterfallBase() {
    Audio::Post("SFX_Level_ToxicTower_Sludge_Fall", GetObject());
    Set(toxicWasteBaseAnimator, Leaking, true);
    // The pool's bubbles stay hidden from here until StopBubblesLeaking or DoReset shows them
    // again.
    SetBubbles(false);
}

void ToxicPoolManager::StartWaterfall() {
    Set(toxicWasteWaterfallAnimator, Leaking, true);
    Set(bubblesLeakingAnimator, Leaking, true);
}

void ToxicPoolManager::StartCloseGate() {
    Audio::Post("SFX_Level_ToxicTower_Gate_Close", GetObject());
    // Gate and valve change together, as in StartOpenGate; the waterfall runs on until
    // StopWaterfall.
    Set(poolGateAnimator, Opened, false);
    Set(valveAnimator, Opened, false);
}

void ToxicPoolManager::StopBubblesLeaking() {
    SetBubbles(true);
    Set(bubblesLeakingAnimator, Leaking, false);
}

// Leaves bubblesLeakingAnimator alone, although StartWaterfall raised it: StopBubblesLeaking
// lowers that one, so the two can end at different moments.
void ToxicPoolManager::StopWaterfall() {
    Set(toxicWasteBaseAnimator, Leaking, false);
    Set(toxicWasteWaterfallAnimator, Leaking, false);
}

}  // namespace brambleton
