#pragma once

#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

/// A slider that several cursors can drag at once: while any drags, the value follows the mean of all cursors over it.
/// It needs `tracksCursors`.
class TabletSliderButton : public TabletButton {
public:
    void Describe(Fields& fields) override;

    float Value() const { return value; }
    void SetValue(float newValue, bool raiseEvent);

    void RemoveTrackedCursor(PickCursor& cursor) override;
    void OnAccept(PickCursor& cursor) override;
    void OnCursorOut() override;

    TabletEvent OnValueChange;

private:
    void OnUpdate() override;
    void SetHovered(bool on);

    Ref<Object> barArea;
    Ref<UiImage> sliderImage;
    Ref<UiImage> markerImage;
    float value = 0;
    OrderedSet<Ref<PickCursor>> clickingCursors;
    bool hovered = false;
};

}  // namespace brambleton
