#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// A developer's window of Dear ImGui widgets, over everything else. The overlay costs nothing while none is enabled.
class OverlayPanel : public Component {
public:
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
