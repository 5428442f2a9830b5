#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A developer's window of Dear ImGui widgets, over everything else. The overlay costs nothing while none that is
/// enabled shows anything.
class OverlayPanel : public Component {
public:
    /// For the renderer: runs the enabled panels and draws them into the current target.
    static void DrawAll(IVec2 targetSize);

    /// Whether it has anything to show now.
    virtual bool Showing() const { return true; }

protected:
    /// Calls ImGui, from `Begin` to `End`. Runs only in frames that are drawn.
    virtual void OnOverlay() = 0;

    /// A subclass that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brambleton
