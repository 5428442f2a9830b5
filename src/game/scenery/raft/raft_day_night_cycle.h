#pragma once

#include <vector>

#include "engine/render/effects/gradient.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class RaftDayNightColorChanger;
class RaftDayNightHSVChanger;
class RaftDayWaveColorChanger;
class Sprite;

/// Blends the raft's scene between day (0) and night (1): the sky and every colour changer follow one progress.
class RaftDayNightCycle : public Component {
public:
    void Describe(Fields& fields) override;

    /// The cycle of the scene last loaded.
    static RaftDayNightCycle* instance() { return current.Get(); }

    void Init();
    void NightTransition();
    void DayTransition();
    Routine DoTransition(float start, float end);
    void UpdateColors();

    float dayNightProgress = 0;

private:
    void OnCreate() override;

    static inline Ref<RaftDayNightCycle> current;

    Ref<Sprite> skyRenderer;
    Gradient skyGradient;
    float transitionTime = 1;  ///< Seconds.
    std::vector<Ref<RaftDayNightColorChanger>> _colorChangers;
    std::vector<Ref<RaftDayNightHSVChanger>> _hsvChangers;
    Ref<RaftDayWaveColorChanger> _waveColorChangers;
    bool setupped = false;
};

}  // namespace brambleton
