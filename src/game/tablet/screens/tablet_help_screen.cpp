/*
 * Shows the controller diagrams of the help page one at a time and turns between them. On creation
 * the diagram keeps only the pages whose platform filter allows them, and every later index counts
 * within that filtered list. Next, previous and sign-in requests all go through one routine that
 * moves the index, the page number, the slide and the sound together. The help screen passes its
 * rotate input and sign-in request to the diagram and handles back itself.
 */
#include "game/tablet/screens/tablet_help_screen.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/ui/label.h"
#include "game/core/platform/platform_filter.h"
#include "game/cursors/pick_cursor.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

REGISTER_COMPONENT(TabletControllerDiagram);
REGISTER_COMPONENT(TabletHelpScreen);

// The optional parts are tested for null before each use; the required ones are used without a
// test.
void TabletControllerDiagram::Describe(Fields& fields) {
    fields.Required("subdialogController", subdialogController);
    fields.Required("subdialogs", subdialogs);
    fields.Optional("prevControllerButton", prevControllerButton);
    fields.Optional("nextControllerButton", nextControllerButton);
    fields.Optional("pageNumberIndicator", pageNumberIndicator);
    fields.Operation<&TabletControllerDiagram::OnClickNext>("OnClickNext");
    fields.Operation<&TabletControllerDiagram::OnClickPrev>("OnClickPrev");
}

void TabletControllerDiagram::OnCreate() {
    for (const Ref<Object>& page : subdialogs) {
        const Ref<IPlatformFilter> allowed = page->Find<IPlatformFilter>();
        // A page without a filter is left out, just like one whose filter refuses it.
        if (allowed && allowed->GetAllowed()) subdialogsOnPlatform.push_back(page);
    }
    if (!subdialogsOnPlatform.empty()) subdialogController->ForceSubdialog(*subdialogsOnPlatform.front());
    subdialogController->ClearStack();
    currentIdx = 0;
    SetPageIndicator(1);
    // With a single page or none there is nowhere to turn, so the arrows are hidden.
    if (PageCount() <= 1) {
        if (prevControllerButton) prevControllerButton->GetObject().SetActive(false);
        if (nextControllerButton) nextControllerButton->GetObject().SetActive(false);
    }
}

// Takes a number counted from 1, while currentIdx counts from 0: index 1 of 4 pages shows "2/4".
void TabletControllerDiagram::SetPageIndicator(int number) {
    if (pageNumberIndicator) pageNumberIndicator->SetText(fmt::format("{}/{}", number, PageCount()));
}

// The index must lie within the filtered list, as it is not checked here. Callers first make sure
// that there is a page and that no slide is running.
void TabletControllerDiagram::GoTo(int index, bool forward, std::string_view sound) {
    currentIdx = index;
    SetPageIndicator(currentIdx + 1);
    Object& page = *subdialogsOnPlatform[currentIdx];
    // The page turned away from goes out when its slide ends: left standing beside the diagram, the end of its
    // longest line would show past the edge of the page that took its place.
    if (forward) {
        subdialogController->TransitionLeftTo(page, TabletScreen::TransitionSound::None, true);
    } else {
        subdialogController->TransitionRightTo(page, true);
    }
    subdialogController->ClearStack();
    Audio::Post(sound, GetObject());
}

void TabletControllerDiagram::OnClickNext(PickCursor*) {
    if (subdialogController->IsAnimating() || PageCount() == 0) return;
    // Wraps at the end: with 3 pages, index 2 gives 3 % 3 = 0.
    GoTo((currentIdx + 1) % PageCount(), true, "UI_UPad_Options_Controls_Right");
}

void TabletControllerDiagram::OnClickPrev(PickCursor*) {
    if (subdialogController->IsAnimating() || PageCount() == 0) return;
    // Adding the page count first keeps the sum from going negative: with 3 pages, index 0 gives 2
    // % 3 = 2, the last page.
    GoTo((currentIdx + PageCount() - 1) % PageCount(), false, "UI_UPad_Options_Controls_Left");
}

// Goes to the last allowed page, so the order of subdialogs decides which one that is. A request
// that arrives during a slide is dropped, not queued.
void TabletControllerDiagram::OnSignInRequired() {
    if (subdialogController->IsAnimating() || PageCount() == 0) return;
    GoTo(PageCount() - 1, false, "UI_UPad_Options_Controls_Right");
}

void TabletHelpScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("subdialogController", subdialogController);
    fields.Required("helpDiagramController", helpDiagramController);
}

void TabletHelpScreen::OnSignInRequired() {
    helpDiagramController->OnSignInRequired();
}

// Back undoes one layer at a time: an open modal first, then a subdialog, and only on the main
// subdialog does the base screen handle it.
bool TabletHelpScreen::OnPressBack(PickCursor* cursor) {
    if (tablet && tablet->modalOverlay && tablet->modalOverlay->IsOpen()) {
        tablet->modalOverlay->Close();
        return true;
    }
    if (subdialogController->IsOnMainSubdialog()) return TabletScreen::OnPressBack(cursor);
    subdialogController->PopSubdialog();
    return true;
}

// Returns true even when the diagram ignores the turn because a slide is running.
bool TabletHelpScreen::OnRotateRight(PickCursor* cursor) {
    helpDiagramController->OnClickNext(cursor);
    return true;
}

bool TabletHelpScreen::OnRotateLeft(PickCursor* cursor) {
    helpDiagramController->OnClickPrev(cursor);
    return true;
}

}  // namespace brambleton
