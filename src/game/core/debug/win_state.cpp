/*
 * Keeps a beaten flag and a label's colour in step: `Beat` and `Reset` both go through `Show`,
 * which sets the two together.
 */
#include "game/core/debug/win_state.h"

#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(WinState);

void WinState::Describe(Fields& fields) {
    fields.Operation<&WinState::Beat>("Beat");
    fields.Operation<&WinState::Reset>("Reset");
}

void WinState::OnStart() {
    text = FindInChildren<Label>();
    // Must follow the search, because `Show` writes through `text`.
    Reset();
}

void WinState::Show(bool beaten) {
    const GameSettings& settings = GameSettings::GetInstance();
    beat = beaten;
    text->color = beat ? settings.beatColor : settings.unbeatColor;
}

}  // namespace brambleton
