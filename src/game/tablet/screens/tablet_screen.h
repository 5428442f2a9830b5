#pragma once

#include "game/core/types/tablet_rule.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

class CanvasGroup;
class Tablet;

/// A full page of the tablet. It fades out when left, and counts as arrived once the screen before it has faded.
///
/// Back and rotate answer whether they were handled; false leaves them to the tablet. The cursor may be null.
class TabletScreen : public TabletStyledObject {
public:
    enum class TransitionSound { None, Submenu, Modal };

    void Describe(Fields& fields) override;

    /// Gives every styled object below this screen its scheme. It does not look for one among the parents.
    void ResetStyles() override;

    void TransitionOut();
    void TransitionIn(TabletScreen* previous);
    bool Transitioning() const { return transitioning; }

    virtual void OnTransitionInBegin() {}
    virtual void OnTransitionInEnd() {}
    virtual void OnTransitionOutBegin() {}
    virtual void OnTransitionOutEnd() {}
    virtual void OnClickBurger(PickCursor* cursor);
    virtual bool OnPressBack(PickCursor*) { return false; }
    virtual bool OnRotateLeft(PickCursor*) { return false; }
    virtual bool OnRotateRight(PickCursor*) { return false; }
    virtual void OpenModalOverlay(TabletRule rule);
    virtual void OnModalOverlayClosed() {}
    virtual void OnCursorScroll(Vec2) {}

    Ref<Tablet> tablet;

protected:
    /// A screen that replaces it calls it first, or its transitions never end.
    void OnUpdate() override;

    Ref<CanvasGroup> canvasGroup;

private:
    Routine FadeOut();
    static Routine WaitForPrevious(Ref<TabletScreen> self, Ref<TabletScreen> previous);

    Routine transitionAnim;
    bool transitioning = false;
};

}  // namespace brambleton
