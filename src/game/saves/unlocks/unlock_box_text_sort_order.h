#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Canvas;

/// Moves the unlock box's card between places in the drawing order as the box's animation opens it: over the box and
/// its rays where it stands, and over the whole level when the card is shown in the middle of the screen.
class UnLockBoxTextSortOrder : public Component {
public:
    /// UnlockBoxTextAndImage, the canvas of the card's words and picture; and the three moves, for the animation.
    void Describe(Fields& fields) override;

    /// In front on the layer that it is on.
    void MoveToFrontSortOrder();
    /// Back among the effects, as the card starts.
    void MoveToEffectSortOrder();
    /// Over everything in the level.
    void MoveToUISortOrder();

private:
    void Move(int order, const char* layer = nullptr);

    Ref<Canvas> UnlockBoxTextAndImage;
};

}  // namespace brambleton
