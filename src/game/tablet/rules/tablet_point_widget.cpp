#include "game/tablet/rules/tablet_point_widget.h"

#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(TabletPointWidget);

void TabletPointWidget::Describe(Fields&) {}

void TabletPointWidget::OnClickPointArea(PickCursor* /*cursor*/) {
    Pending();
}

void TabletPointWidget::OnClickButton(PickCursor* /*cursor*/) {
    Pending();
}

void TabletPointWidget::OnAlwaysAwardValueChange() {
    Pending();
}

void TabletPointWidget::SetPointValue(int /*pointValue*/, bool /*ghost*/) {
    Pending();
}

void TabletPointWidget::SetPointEnabled(int /*val*/, bool /*animate*/) {
    Pending();
}

void TabletPointWidget::Wobble() {
    Pending();
}

int TabletPointWidget::GetPointValueAtPosition(Vec3 /*cursorWorldPosition*/) const {
    Pending();
    return 0;
}

void TabletPointWidget::OnUpdate() {
    Pending();
}

void TabletPointWidget::FollowDrag(int /*value*/) {
    Pending();
}

}  // namespace brambleton
