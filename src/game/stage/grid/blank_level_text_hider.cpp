/*
 * Reads the game mode anew on every update, so the text follows a change of mode without any
 * event.
 */
#include "game/stage/grid/blank_level_text_hider.h"

#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(BlankLevelTextHider);

void BlankLevelTextHider::Describe(Fields& fields) {
    fields.Required("textElement", textElement);
    fields.Optional("textBackground", textBackground);
}

void BlankLevelTextHider::OnUpdate() {
    const bool shown = GameSettings::GetInstance().GameMode() != GameMode::FREEPLAY;
    textElement->SetEnabled(shown);
    // The background may be left out, but the text is used unchecked.
    if (textBackground) textBackground->SetActive(shown);
}

}  // namespace brambleton
