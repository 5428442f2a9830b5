/*
 * Adds the game's pause flag, opening sounds and a short input delay to a menu. Pause sets the
 * flag and shows the menu, and closing it clears the flag.
 */
#include "game/menus/elements/ui_pause_menu.h"

#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(UIPauseMenu);

void UIPauseMenu::Describe(Fields& fields) {
    UIMenu::Describe(fields);
    fields.Operation<&UIPauseMenu::Pause>("Pause");
}

void UIPauseMenu::Pause() {
    GameState::GetInstance().Paused = true;
    Show(false);
}

void UIPauseMenu::Unpause() {
    GameState::GetInstance().Paused = false;
}

void UIPauseMenu::Show(bool useTransition) {
    UIMenu::Show(useTransition);
    Audio::Post("UI_Pause_Game", GetObject());
    Audio::Post("Menu_Pause", GetObject());
}

void UIPauseMenu::Hide(bool useTransition, bool pauseOnHide) {
    UIMenu::Hide(useTransition);
    firstFrame = true;
    // During a switch the base update calls Hide with the next menu still set, so the game stays
    // paused.
    if (pauseOnHide && !nextMenu) Unpause();
}

void UIPauseMenu::OnUpdate() {
    UIMenu::OnUpdate();
    // Events are dropped until one update has run with the menu visible; Hide arms this again.
    if (Visible()) firstFrame = false;
}

void UIPauseMenu::ReceiveEvent(InputEvent& event) {
    if (!firstFrame) UIMenu::ReceiveEvent(event);
}

void UIPauseMenu::OnBack() {
    Log::Info("BACK");
    PreviousMenu ? GoToMenu(PreviousMenu) : Hide(false, true);
}

}  // namespace brambleton
