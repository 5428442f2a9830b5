/*
 * Polls the keyboard on each update and turns key presses into a global time scale, which a stop
 * remembers and restores.
 */
#include "game/core/debug/time_controller.h"

#include "engine/input/keyboard.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(TimeController);

namespace {

constexpr std::pair<KeyCode, float> ScaleKeys[] = {
    {KeyCode::Alpha2, 0.03f}, {KeyCode::Alpha3, 0.1f}, {KeyCode::Alpha4, 0.3f},
    {KeyCode::Alpha5, 0.5f},  {KeyCode::Alpha0, 1},    {KeyCode::Equals, 2},
};

}  // namespace

void TimeController::OnUpdate() {
    if (!GameState::DebugMode || Keyboard::IsHeld(KeyCode::LeftShift)) return;

    if (Keyboard::WentDown(KeyCode::Alpha1)) ToggleStop();
    for (auto [key, scale] : ScaleKeys) {
        if (!Keyboard::WentDown(key)) continue;
        Time::SetScale(scale);
        // Picking a scale ends a stop, so the next press of 1 stops time again.
        timeStopped = false;
    }
}

void TimeController::ToggleStop() {
    timeStopped = !timeStopped;
    // Read before the scale becomes 0: stopping at 0.5 stores 0.5, and the next press restores it.
    if (timeStopped) lastTimeScale = Time::Scale();
    Time::SetScale(timeStopped ? 0 : lastTimeScale);
}

}  // namespace brambleton
