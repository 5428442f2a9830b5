/*
 * Fades a colour towards OnColor while the current game mode matches and towards OffColor
 * otherwise. OnStart finds the sprite and image, either of which may be absent, and OnUpdate
 * writes the colour to those present.
 */
#include "game/stage/decoration/game_mode_indicator.h"

#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(GameModeIndicator);

void GameModeIndicator::Describe(Fields& fields) {
    fields.Optional("gameModeToIndicate", gameModeToIndicate);
    fields.Optional("OnColor", OnColor);
    fields.Optional("OffColor", OffColor);
    fields.Optional("ChangeSpeed", ChangeSpeed);
}

void GameModeIndicator::OnStart() {
    sprite = Find<Sprite>();
    image = Find<UiImage>();
    // A mode that is not allowed hides the whole object, not just its light.
    GetObject().SetActive(GameState::ModeIsAllowed(gameModeToIndicate));
}

void GameModeIndicator::OnUpdate() {
    const float target = GameSettings::GetInstance().GameMode() == gameModeToIndicate ? 1 : 0;
    // CurrentColorFloat starts at 0.5, which is neither target, so the first update gets past this
    // check and the colour is set.
    if (CurrentColorFloat == target) return;
    CurrentColorFloat = MoveTowards(CurrentColorFloat, target, ChangeSpeed * Time::Delta());

    const Color color = Lerp(OffColor, OnColor, CurrentColorFloat);
    if (sprite) sprite->color = color;
    if (image) image->color = color;
}

}  // namespace brambleton
