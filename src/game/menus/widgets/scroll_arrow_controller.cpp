/*
 * Scrolls a list by moving the contents' y between 0 and the height by which they overflow the
 * box. Each frame OnUpdate turns the held buttons and the automatic speed into one velocity, while
 * clicks and the cursor move by a fixed step. Both paths end in SetOffset, which clamps;
 * ResetScrolling writes the position directly.
 */
#include "game/menus/widgets/scroll_arrow_controller.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/buttons/small_buttons.h"

namespace brambleton {
namespace {

constexpr float HeldSpeed = 1000;        ///< Units a second.
constexpr float SprintHeldSpeed = 1500;  ///< Likewise.
constexpr float ClickStep = 100;
constexpr float Slack = 0.01f;

}  // namespace

REGISTER_COMPONENT(ScrollArrowController);

void ScrollArrowController::Describe(Fields& fields) {
    fields.Required("scrollContents", scrollContents);
    fields.Required("scrollContainer", scrollContainer);
    fields.Optional("scrollPlusButton", scrollPlusButton);
    fields.Optional("scrollMinusButton", scrollMinusButton);
    fields.Optional("autoScroll", autoScroll);
    fields.Operation<&ScrollArrowController::OnClickScrollbarPlus>("OnClickScrollbarPlus");
    fields.Operation<&ScrollArrowController::OnClickScrollbarMinus>("OnClickScrollbarMinus");
    fields.Operation<&ScrollArrowController::ResetScrolling>("ResetScrolling");
}

void ScrollArrowController::OnStart() {
    // Both arrows stay hidden until the first update has compared the heights.
    ShowButtons(false, false);
}

void ScrollArrowController::ShowButtons(bool plus, bool minus) {
    if (scrollPlusButton) scrollPlusButton->GetObject().SetActive(plus);
    if (scrollMinusButton) scrollMinusButton->GetObject().SetActive(minus);
}

float ScrollArrowController::Offset() const {
    return scrollContents->AnchoredPosition().y;
}

float ScrollArrowController::MaxOffset() const {
    // Contents shorter than the box give 0 rather than a negative bound, which std::clamp must not
    // get as its upper limit.
    return std::max(0.0f, scrollContents->Height() - scrollContainer->Height());
}

void ScrollArrowController::SetOffset(float y) {
    scrollContents->SetAnchoredPosition({scrollContents->AnchoredPosition().x, std::clamp(y, 0.0f, MaxOffset())});
}

void ScrollArrowController::OnUpdate() {
    // Returning here also pauses held and automatic scrolling, and leaves the offset as it was.
    if (!scrollContainer->GetObject().IsActive() || scrollContents->Height() <= scrollContainer->Height())
        return ShowButtons(false, false);

    const auto speed = [](const HoldableButton* button) {
        if (!button || !button->Held()) return 0.0f;
        return button->HeldWithSprint() ? SprintHeldSpeed : HeldSpeed;
    };
    // Plus moves towards the top, so it counts negative. autoScroll is a multiple of HeldSpeed:
    // 0.5 scrolls down by 500 units a second.
    const float velocity = -speed(scrollPlusButton) + speed(scrollMinusButton) + autoScroll * HeldSpeed;
    SetOffset(Offset() + velocity * Time::Delta());
    // An arrow shows only while there is something left its way. With contents of 500 in a box of
    // 300, plus shows above 0.01 and minus below 199.99, so rounding at an end leaves no arrow
    // behind.
    ShowButtons(Offset() > Slack, Offset() < MaxOffset() - Slack);
}

void ScrollArrowController::OnClickScrollbarPlus() {
    SetOffset(std::max(0.0f, Offset() - ClickStep));
}

void ScrollArrowController::OnClickScrollbarMinus() {
    SetOffset(std::min(MaxOffset(), Offset() + ClickStep));
}

bool ScrollArrowController::PointsInside(const PickCursor& pickCursor) const {
    return pickCursor.cursorPoint && scrollContainer->WorldRect().Contains(pickCursor.cursorPoint->Position2D());
}

bool ScrollArrowController::OnPickCursorScrollPlus(const PickCursor& pickCursor) {
    if (!PointsInside(pickCursor)) return false;
    OnClickScrollbarPlus();
    return true;
}

bool ScrollArrowController::OnPickCursorScrollMinus(const PickCursor& pickCursor) {
    if (!PointsInside(pickCursor)) return false;
    OnClickScrollbarMinus();
    return true;
}

void ScrollArrowController::ResetScrolling() {
    scrollContents->SetAnchoredPosition({0, 0});
}

}  // namespace brambleton
