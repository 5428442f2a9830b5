#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class WaveSystem;

/// Paints the three rows of waves beside it from their day colours to their night colours.
class RaftDayWaveColorChanger : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void HandleTransition(float progress);
    /// The waves repaint themselves every frame while a transition runs.
    void StartTransition();
    void StopTransition();

private:
    Ref<WaveSystem> _waveSystem;
    Color startFrontWaveColor = Color::White;
    Color startBackWaveColor = Color::White;
    Color startVeryFrontWaveColor = Color::White;
    Color endFrontWaveColor = Color::White;
    Color endBackWaveColor = Color::White;
    Color endVeryFrontWaveColor = Color::White;
};

}  // namespace brambleton
