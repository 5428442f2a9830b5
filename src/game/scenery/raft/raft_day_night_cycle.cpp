/*
 * Runs a timed blend that pushes one progress value out to the sky and to the colour changers
 * found in the scene. Both transition calls start a routine that gathers the changers on its first
 * run, then moves dayNightProgress a step each frame and repaints from it. The wave changer is
 * told before the first step and after the last, so its waves keep updating for the whole blend.
 */
#include "game/scenery/raft/raft_day_night_cycle.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "game/scenery/raft/raft_day_night_color_changer.h"
#include "game/scenery/raft/raft_day_night_hsv_changer.h"
#include "game/scenery/raft/raft_day_wave_color_changer.h"

namespace brambleton {

REGISTER_COMPONENT(RaftDayNightCycle);

void RaftDayNightCycle::Describe(Fields& fields) {
    fields.Required("skyRenderer", skyRenderer);
    fields.Required("skyGradient", skyGradient);
    fields.Optional("transitionTime", transitionTime);
}

void RaftDayNightCycle::OnCreate() {
    current = this;
    Audio::Post("SFX_Level_Islands_DayTime", GetObject());
}

void RaftDayNightCycle::Init() {
    // Without this return, each transition would list every changer again. Changers created after
    // the first call are not picked up.
    if (setupped) return;
    setupped = true;
    for (const Ref<RaftDayNightColorChanger>& changer : Scene::FindAll<RaftDayNightColorChanger>()) {
        _colorChangers.push_back(changer);
    }
    for (const Ref<RaftDayNightHSVChanger>& changer : Scene::FindAll<RaftDayNightHSVChanger>()) {
        _hsvChangers.push_back(changer);
    }
    _waveColorChangers = Scene::Find<RaftDayWaveColorChanger>();
}

void RaftDayNightCycle::NightTransition() {
    Audio::Post("SFX_Level_Islands_NightTime", GetObject());
    StartRoutine(DoTransition(0, 1));
}

void RaftDayNightCycle::DayTransition() {
    Audio::Post("SFX_Level_Islands_DayTime", GetObject());
    StartRoutine(DoTransition(1, 0));
}

Routine RaftDayNightCycle::DoTransition(float start, float end) {
    Init();
    if (_waveColorChangers) _waveColorChangers->StartTransition();
    float t = 0;
    while (t < transitionTime) {
        t += Time::Delta();
        // Time is added before the paint, so the last pass ends at or beyond transitionTime and
        // the clamp lands it on end: with transitionTime 1 and t at 1.02, night comes out as
        // exactly 1.
        dayNightProgress = start + (end - start) * std::clamp(t / transitionTime, 0.0f, 1.0f);
        UpdateColors();
        co_await NextFrame();
    }
    if (_waveColorChangers) _waveColorChangers->StopTransition();
}

void RaftDayNightCycle::UpdateColors() {
    if (skyRenderer) skyRenderer->color = skyGradient.At(dayNightProgress);
    for (const Ref<RaftDayNightColorChanger>& changer : _colorChangers) {
        if (changer) changer->HandleTransition(dayNightProgress);
    }
    for (const Ref<RaftDayNightHSVChanger>& changer : _hsvChangers) {
        if (changer) changer->HandleTransition(dayNightProgress);
    }
    if (_waveColorChangers) _waveColorChangers->HandleTransition(dayNightProgress);
}

}  // namespace brambleton
