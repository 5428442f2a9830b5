#pragma once

#include "engine/scene/component.h"
#include "engine/scene/signal.h"
#include "engine/system/pending.h"

namespace brambleton {

class PickCursor;

/// The in-world tablet, which every player's cursor can use at once.
class Tablet : public Component {
public:
    /// True when it is shown, false when it is hidden.
    static inline Signal<bool> OnTabletStateChanged;

    /// These two tell whether the tablet took the press.
    static bool PropagateClick(PickCursor&) {
        Pending();
        return false;
    }
    bool OnPressBack(PickCursor&) {
        Pending();
        return false;
    }

    void OnShowTablet() { Pending(); }
    void OnHideTablet() { Pending(); }
    void GotoModifierSettings() { Pending(); }
    void OnRotateLeft(PickCursor&) { Pending(); }
    void OnRotateRight(PickCursor&) { Pending(); }
    void AccumulateCursorScroll(PickCursor&, Vec2 /*amount*/) { Pending(); }
    void OpenQuitMenu(PickCursor&) { Pending(); }
};

}  // namespace brambleton
