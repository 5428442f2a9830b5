#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class HoldableButton;
class PickCursor;
class UiRect;

/// Scrolls a list that is taller than its box: arrow buttons that can be clicked or held, and a cursor's scrolling
/// inside the box. The offset is 0 at the top.
class ScrollArrowController : public Component {
public:
    void Describe(Fields& fields) override;

    void ResetScrolling();
    void OnClickScrollbarPlus();
    void OnClickScrollbarMinus();

    /// Scroll only when the cursor points inside the box.
    bool OnPickCursorScrollPlus(const PickCursor& pickCursor);
    bool OnPickCursorScrollMinus(const PickCursor& pickCursor);

    float Offset() const;
    /// Scrolls on by itself at this speed, every frame.
    void SetAutoScroll(float speed) { autoScroll = speed; }

private:
    void OnStart() override;
    void OnUpdate() override;

    float MaxOffset() const;
    void SetOffset(float y);
    bool PointsInside(const PickCursor& pickCursor) const;
    void ShowButtons(bool plus, bool minus);

    Ref<UiRect> scrollContents;
    Ref<UiRect> scrollContainer;
    Ref<HoldableButton> scrollPlusButton;
    Ref<HoldableButton> scrollMinusButton;
    float autoScroll = 0;
};

}  // namespace brambleton
