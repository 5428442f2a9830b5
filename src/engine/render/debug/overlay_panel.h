#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// A developer's window of Dear ImGui widgets, over everything else. The overlay costs nothing while none is enabled.
class OverlayPanel : public Component {
public:
    /// Whether a widget is taking the typing or the pointer, so that the game may want to ignore them.
    static bool WantsKeyboard();
    static bool WantsMouse();

    /// For the renderer: runs the enabled panels and draws them into the current target.
    static void DrawAll(IVec2 targetSize);

protected:
    /// Calls ImGui, from `Begin` to `End`. Runs only in frames that are drawn.
    virtual void OnOverlay() = 0;

    /// A subclass that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brambleton
