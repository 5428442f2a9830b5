/*
 * Turns cursor positions along a bar into a value and places the handle to match. A click sets the
 * value at once and enters the cursor in clickingCursors; while that set has entries and cursors
 * are tracked, OnUpdate keeps setting the value from their mean position. These paths go through
 * SetValue, which keeps the number, the handle and the marker in step.
 */
#include "game/tablet/widgets/tablet_slider_button.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/cursors/pick_cursor.h"

namespace brambleton {

REGISTER_COMPONENT(TabletSliderButton);

namespace {

constexpr Vec3 HoveredHandleScale{1.1f};

}  // namespace

void TabletSliderButton::Describe(Fields& fields) {
    TabletButton::Describe(fields);
    fields.Required("barArea", barArea);
    fields.Required("sliderImage", sliderImage);
    fields.Optional("markerImage", markerImage);
    fields.Optional("Value", value);
    fields.Optional("OnValueChange", OnValueChange.calls);
}

// The value is a fraction of the bar's width: 0.25 on a bar 400 wide puts the handle at x = 100.
// The event goes out even if the number is unchanged, so listeners can run on each update of a
// drag.
void TabletSliderButton::SetValue(float newValue, bool raiseEvent) {
    value = newValue;
    const Vec3 place(UiRect::Of(*barArea).Width() * value, 0, 0);
    sliderImage->GetObject().SetLocalPosition(place);
    if (markerImage) markerImage->GetObject().SetLocalPosition(place);
    if (raiseEvent) OnValueChange.Invoke(this);
}

void TabletSliderButton::OnAccept(PickCursor& cursor) {
    SetValue(GetNormalizedXPositionInContainer(*barArea, cursor.cursorPoint->Position()), true);
    Audio::Post("UI_UPad_Slider_Click", GetObject());
    clickingCursors.insert(&cursor);
}

void TabletSliderButton::RemoveTrackedCursor(PickCursor& cursor) {
    // A cursor that drags stays with the slider when it slips off.
    if (cursor.Held()) return;
    TabletButton::RemoveTrackedCursor(cursor);
}

void TabletSliderButton::OnCursorOut() {
    TabletButton::OnCursorOut();
    if (hovered && trackedCursors.empty()) SetHovered(false);
    // Places the handle and marker again for the bar's current width; the value stays and no
    // listener runs.
    SetValue(value, false);
}

void TabletSliderButton::OnUpdate() {
    TabletButton::OnUpdate();
    if (!clickingCursors.empty()) {
        if (trackedCursors.empty()) {
            clickingCursors.clear();
        } else {
            clickingCursors.erase_if([&](const Ref<PickCursor>& cursor) {
                // The null test comes first, so Held is not called on a cursor that no longer
                // exists.
                return !cursor || (trackedCursors.contains(cursor) && !cursor->Held());
            });
        }
    }
    if (!HasTrackedCursors()) return;
    if (!clickingCursors.empty()) {
        SetValue(GetNormalizedXPositionInContainer(*barArea, AverageTrackedCursorPosition()), true);
        SetHovered(false);
    } else {
        SetHovered(true);
    }
}

void TabletSliderButton::SetHovered(bool on) {
    if (hovered == on) return;
    hovered = on;
    sliderImage->GetObject().SetLocalScale(on ? HoveredHandleScale : Vec3(1));
}

}  // namespace brambleton
