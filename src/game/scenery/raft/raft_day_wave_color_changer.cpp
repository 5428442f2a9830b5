/*
 * Hands blended colours for three rows of waves to the WaveSystem that it finds. Each public call
 * looks the system up if it is not yet held, so no setup call has to come first, and without a
 * system they do nothing. StartTransition and StopTransition belong around a run of
 * HandleTransition calls, as they switch the system's constant updating on and off.
 */
#include "game/scenery/raft/raft_day_wave_color_changer.h"

#include <algorithm>

#include "game/stage/background/wave_system.h"

namespace brambleton {

REGISTER_COMPONENT(RaftDayWaveColorChanger);

void RaftDayWaveColorChanger::Describe(Fields& fields) {
    fields.Optional("startFrontWaveColor", startFrontWaveColor);
    fields.Optional("startBackWaveColor", startBackWaveColor);
    fields.Optional("startVeryFrontWaveColor", startVeryFrontWaveColor);
    fields.Optional("endFrontWaveColor", endFrontWaveColor);
    fields.Optional("endBackWaveColor", endBackWaveColor);
    fields.Optional("endVeryFrontWaveColor", endVeryFrontWaveColor);
}

void RaftDayWaveColorChanger::Init() {
    if (!_waveSystem) _waveSystem = Find<WaveSystem>();
}

void RaftDayWaveColorChanger::StartTransition() {
    Init();
    if (_waveSystem) _waveSystem->SetUpdateAlways(true);
}

void RaftDayWaveColorChanger::StopTransition() {
    Init();
    if (_waveSystem) _waveSystem->SetUpdateAlways(false);
}

void RaftDayWaveColorChanger::HandleTransition(float progress) {
    Init();
    if (!_waveSystem) return;
    // One clamped value serves all three rows, so they reach their end colours together.
    const float c = std::clamp(progress, 0.0f, 1.0f);
    _waveSystem->SetFrontWaveColor(Lerp(startFrontWaveColor, endFrontWaveColor, c));
    _waveSystem->SetBackWaveColor(Lerp(startBackWaveColor, endBackWaveColor, c));
    _waveSystem->SetVeryFrontWaveColor(Lerp(startVeryFrontWaveColor, endVeryFrontWaveColor, c));
}

}  // namespace brambleton
