#pragma once

#include "game/menus/elements/ui_element.h"

namespace brambleton {

struct InputEvent;

/// The base of elements that can hold a menu's selection and take its input.
/// No scene of the game builds one: its menus are the book and the tablet, which cursors point at, not a pad's walk.
class UIControl : public UIElement {
public:
    void Show() override {}
    void Hide(bool /*forceQuickHide*/) override {}
    virtual void Enable() {}
    virtual void Disable() {}
    virtual void Select() { selected = true; }
    virtual void Deselect() { selected = false; }

    /// Tells whether it had a use for the event.
    virtual bool HandleInputEvent(InputEvent&) { return false; }

    bool Selected() const { return selected; }

private:
    bool selected = false;
};

}  // namespace brambleton
