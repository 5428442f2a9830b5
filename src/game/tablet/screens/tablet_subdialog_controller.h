#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

/// Slides between the sub-pages of a screen or of the sidebar, which are its direct children, and keeps the stack of
/// those visited. Sliding right to the page below the top goes back; to any other page it replaces the top.
class TabletSubdialogController : public Component {
public:
    enum class TransitionDirection { Left, Right };

    void Describe(Fields& fields) override;

    bool IsOnMainSubdialog() const { return currentSubdialog == startingSubdialog; }
    bool IsAnimating() const { return static_cast<bool>(anim); }
    Object* CurrentSubdialog() const { return currentSubdialog.Get(); }
    const std::vector<Ref<Object>>& Stack() const { return subdialogStack; }

    void TransitionLeftTo(Object& page, TabletScreen::TransitionSound sound = TabletScreen::TransitionSound::Submenu,
                          bool disableCurrent = true);
    void TransitionLeftTo(Object& page, bool disableCurrent) {
        TransitionLeftTo(page, TabletScreen::TransitionSound::Submenu, disableCurrent);
    }
    void TransitionRightTo(Object& page, TabletScreen::TransitionSound sound = TabletScreen::TransitionSound::Submenu,
                           bool disableCurrent = true);
    void TransitionRightTo(Object& page, bool disableCurrent) {
        TransitionRightTo(page, TabletScreen::TransitionSound::Submenu, disableCurrent);
    }
    void TransitionTo(Object& page, TransitionDirection direction, bool disableCurrent);
    void PopSubdialog();
    void ForceSubdialog(Object& page);
    void ClearStack() { subdialogStack.clear(); }

    /// Bound to buttons: slides forward to the page, given as an object.
    void OpenSubdialog(Object* page);
    void Back(PickCursor*) { PopSubdialog(); }

    bool SubmenuAudio = true;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine Slide(Ref<Object> from, Ref<Object> to, TransitionDirection direction, bool disableCurrent);
    void PostSound(TabletScreen::TransitionSound sound, TransitionDirection direction) const;

    Routine anim;
    float transitionTime = 0.25f;
    Curve transitionCurve = Curve::Smooth(0, 0, 1, 1);
    Ref<Object> currentSubdialog;
    Ref<Object> startingSubdialog;
    std::vector<Ref<Object>> subdialogStack;
};

}  // namespace brambleton
