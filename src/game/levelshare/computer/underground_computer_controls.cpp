// Paging with the rotate keys, scrolling with the wheel, and scrolling the information pane with a second stick.
#include <algorithm>

#include "engine/input/mouse.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/view_reports_dialog.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/widgets/scroll_arrow_controller.h"

namespace brambleton {

using States = PickableBuildButton::BuildScreenStates;

// Adds the remembered stick values of the controllers whose first associated character has its
// menu open, so a stick used by a player outside the menus scrolls nothing. ReceiveEvent stores up
// as a negative number and down as a positive one: up at 0.75 with down at 0 gives -0.75. Several
// players' values add up, and the sum is not clamped.
float UndergroundComputer::SecondStickScroll() const {
    float sum = 0;
    const std::vector<Ref<Character>> characters = Scene::FindAll<Character>();
    for (const auto& [controller, values] : rightStickValues) {
        if (!controller) continue;
        const Animals animal = controller->GetFirstAssociatedCharacter();
        const bool inMenu = animal != Animals::NONE && std::ranges::any_of(characters, [&](const Ref<Character>& c) {
                                return c && c->CharacterSprite == animal && c->InMenu;
                            });
        if (inMenu) sum += values[0] + values[1];
    }
    return sum;
}

// Stick values are stored for events of any kind, not just presses, so a later, smaller value
// replaces the earlier one. Paging needs a press from a controller that has a character.
void UndergroundComputer::ReceiveEvent(InputEvent& event) {
    if (computerDisabled) return;
    const Ref<InventoryBook> book = FindInParents<InventoryBook>();
    if (!book || book->ActiveCursors() == 0) return;
    if (event.IsPress() && event.Sender && event.Sender->GetFirstAssociatedCharacter() != Animals::NONE)
        PageWithKeys(event);
    if (!event.Sender) return;
    // The first event from a controller creates its pair as zeros. Up and down have a slot each,
    // so an event for one direction leaves the other's value alone.
    std::array<float, 2>& values = rightStickValues[event.Sender];
    if (event.Key == InputEvent::InputKey::Up2) values[0] = -event.Valuef;
    if (event.Key == InputEvent::InputKey::Down2) values[1] = event.Valuef;
}

void UndergroundComputer::PageWithKeys(const InputEvent& event) {
    const bool forward = event.Key == InputEvent::InputKey::RotateRight;
    if (!forward && event.Key != InputEvent::InputKey::RotateLeft) return;
    // A rotate event from the keyboard while the wheel is turning counts as a wheel step. It is
    // offered to the open pane first and turns the page only if ScrollWithWheel returns false.
    if (event.Sender->IsKeyboard() && Mouse::Wheel() != 0) {
        if (const Ref<PickCursor> cursor = GetPickCursorForController(*event.Sender)) {
            if (ScrollWithWheel(*cursor, forward)) return;
        }
    }
    if (forward)
        OnClickNext();
    else
        OnClickPrev();
}

// Returns true when the step is used up. An open dialog uses it up even if its pointer or its
// arrows are null, so the list behind it does not page.
bool UndergroundComputer::ScrollWithWheel(PickCursor& cursor, bool forward) {
    const States state = PickableBuildButton::buildMenuCurrentState;
    auto scroll = [&](ScrollArrowController* arrows) {
        if (!arrows) return;
        if (forward)
            arrows->OnPickCursorScrollPlus(cursor);
        else
            arrows->OnPickCursorScrollMinus(cursor);
    };
    if (state == States::ViewReportsDialog) {
        if (viewReportsDialog) scroll(viewReportsDialog->scrollArrowContainer.Get());
        return true;
    }
    if (state == States::AdminPanelDialog) {
        if (adminPanelDialog) {
            if (forward)
                adminPanelDialog->OnScrollPlus(cursor);
            else
                adminPanelDialog->OnScrollMinus(cursor);
        }
        return true;
    }
    if (featuredQuickInfoEnabled && quickInfoPane) {
        scroll(quickInfoPane->scrollArrowController.Get());
        return true;
    }
    return false;
}
}  // namespace brambleton
