/*
 * Runs a menu from a visible flag, a list of elements gathered at start and a pending menu. While
 * it is visible, Back asks for the previous menu and other events go to the navigation map. A
 * requested switch is only stored, and the update carries it out.
 */
#include "game/menus/elements/ui_menu.h"

#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/menus/elements/ui_element.h"
#include "game/menus/elements/ui_navigation_map.h"

namespace brambleton {

REGISTER_COMPONENT(UIMenu);

void UIMenu::Describe(Fields& fields) {
    fields.Optional("navMap", navMap);
    fields.Optional("StartVisible", StartVisible);
    fields.Optional("AssociatedPlayer", AssociatedPlayer);
    fields.Optional("PreviousMenu", PreviousMenu);
    fields.Operation<&UIMenu::GoToMenu>("GoToMenu");
}

void UIMenu::OnStart() {
    elements = FindAllInChildren<UIElement>();
    visible = StartVisible;
    if (!visible) Hide(false);
    Controller::AddGlobalReceiver(this);
}

void UIMenu::Show(bool /*useTransition*/) {
    visible = true;
    if (navMap) navMap->SelectCurrent();
    for (UIElement* element : elements) {
        if (element) element->Show();
    }
    // The search for elements also reaches into nested menus, so the loop above has shown theirs
    // too. Those that do not start visible are hidden again here.
    for (UIMenu* inner : FindAllInChildren<UIMenu>()) {
        if (inner != this && !inner->StartVisible) inner->Hide(true);
    }
}

void UIMenu::Hide(bool /*useTransition*/) {
    visible = false;
    for (UIElement* element : elements) {
        if (element) element->Hide(false);
    }
}

void UIMenu::OnUpdate() {
    if (!nextMenu) return;
    // The pending menu is still set while Hide runs, so an override can tell a switch from a
    // close.
    Hide(true);
    nextMenu->Show(true);
    nextMenu = nullptr;
}

void UIMenu::ReceiveEvent(InputEvent& event) {
    if (!visible || !IsFromItsPlayer(event)) return;
    if (event.IsPress(InputKey::Back)) {
        OnBack();
    } else if (navMap) {
        navMap->HandleInputEvent(event);
    }
}

bool UIMenu::IsFromItsPlayer(const InputEvent& event) const {
    if (AssociatedPlayer < 1 || AssociatedPlayer > Controller::MaxPlayers) return true;
    // Player 3 is tested with 1 << 2, which is 4: a mask of 5 passes and a mask of 3 does not.
    return event.PlayerBitMask & (1 << (AssociatedPlayer - 1));
}

}  // namespace brambleton
