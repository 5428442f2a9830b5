/*
 * Looks up the current round control afresh on each call and keeps nothing, so the three lookups
 * follow it as it changes and give null when there is none. IsVersus reads the game mode from the
 * settings instead, so it works without a round control.
 */
#include "game/character/life/running_match.h"

#include "game/character/life/lives_display.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"

namespace brambleton {

Ref<Level> RunningMatch::Layout() {
    const Ref<IRoundControl> control = IRoundControl::Current();
    return control ? control->Layout() : nullptr;
}

Ref<ZoomCamera> RunningMatch::GameCamera() {
    const Ref<IRoundControl> control = IRoundControl::Current();
    return control ? control->StageCamera() : nullptr;
}

Ref<ILivesDisplay> RunningMatch::LivesDisplay() {
    const Ref<IRoundControl> control = IRoundControl::Current();
    return control ? control->LivesDisplay() : nullptr;
}

bool RunningMatch::IsVersus() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return mode == GameMode::CREATIVE || mode == GameMode::PARTY;
}

}  // namespace brambleton
