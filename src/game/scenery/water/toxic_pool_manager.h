#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;

/// The steps of the water tower's leak: the sludge fills its pool, the gate opens, the waterfall pours and the gate
/// shuts again. The tower's own animation calls each step at its key frame; a reset puts all back as it began.
class ToxicPoolManager : public Component {
public:
    void Describe(Fields& fields) override;

    void DoReset();
    void StartPoolFillSound();
    void StartOpenGate();
    void StartWaterfallBase();
    void StartWaterfall();
    void StartCloseGate();
    void StopBubblesLeaking();
    void StopWaterfall();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetBubbles(bool active);
    static void Set(const Ref<Animator>& animator, const char* name, bool value);

    std::vector<Ref<Object>> poolBubbles;
    Ref<Animator> poolGateAnimator;
    Ref<Animator> toxicWasteBaseAnimator;
    Ref<Animator> toxicWasteWaterfallAnimator;
    Ref<Animator> valveAnimator;
    Ref<Animator> bubblesLeakingAnimator;
};

}  // namespace brambleton
