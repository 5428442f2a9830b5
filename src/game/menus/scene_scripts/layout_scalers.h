#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class BoxCollider;
class InventoryBook;
class UiRect;

/// Keeps its object inside the screen's safe area, as the game settings measure it. A window here has no safe area
/// (the ratio is 1), so no scene needs one.
class SafeAreaScaler : public Component {
public:
    static float SafeAreaRatioForLerp() { return 1; }

private:
    void OnLateUpdate() override;

    float currentSafeAreaRatio = 1;
};

/// Grows its object from one scale on a 5:4 screen to another on 16:9; narrower screens get smaller still.
/// Our menus hold to the screen's edges and the book fits its screens to the width itself, so no scene needs one.
class AspectRatioScaler : public Component {
public:
    void Describe(Fields& fields) override;

    /// The scale for a screen of that width over height.
    float ScaleFor(float aspect) const;

private:
    void OnUpdate() override;

    float scale_5_4 = 0.75f;
    float scale_16_9 = 1;
};

/// Shrinks a content rectangle until it fits the width of its own, and never enlarges it.
/// Our rows shrink their texts by best fit instead, so no scene needs one.
class ContentScaler : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    Ref<UiRect> contentRect;
    int lastWidth = -1;
};

/// Keeps a computer screen of the book in front of the book's camera, and narrower on narrow screens.
/// The book pins itself to the camera's left edge and fits its screens to the width, so no screen carries one.
class AutoCenterComputerScreen : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<InventoryBook> book;
    float offset = 0;  ///< Sideways from the camera.
    bool ApplyAspectRatioScaling = false;
    float MaxAspectRatio = 1.7777778f;
    Vec2 ReferenceScale{2.238f, 1.28f};
};

/// Stays at a depth of its own, under its parent's x and y.
/// Our scenes give each part its depth where it hangs, and nothing moves it there, so no scene needs one.
class FixedDepthFollow : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    float Depth = 0;
};

/// Keeps its size while a modifier makes the characters larger or smaller, mirrored or not.
class PreserveRelativeScale : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    float relativeScale = 1;
    float lastScale = -1;
};

/// Keeps a shrunk character's feet sensor tall enough in the world to find the ground.
class RescaleFeetPhysicsSensor : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;

    Ref<BoxCollider> boxCollider;
    float minYSize = 0.1f;
};

}  // namespace brambleton
