#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/net/connection_quality.h"

namespace brambleton {

class Label;
class PickCursor;
class TabletButton;
class UiImage;

/// Scrolls a tall list inside a window of a screen. Buttons and scroll input move only the target; the list follows.
class TabletSimpleScroll : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClickScrollPlus(PickCursor* cursor);
    void OnClickScrollMinus(PickCursor* cursor);

    /// The vertical part of the cursors' summed scroll, already multiplied by the frame time.
    void ApplyScrolling(float yScroll);
    void ResetScrolling();

    float TargetPosition() const { return targetPosition; }

    /// How far down the list can go; 0 is the top.
    float MaxPosition() const;

private:
    void OnUpdate() override;

    Ref<Object> scrollContents;
    Ref<Object> scrollContainer;
    Ref<TabletButton> scrollPlusButton;
    Ref<TabletButton> scrollMinusButton;
    float scrollAmount = 300;
    float targetPosition = 0;
    Curve ScrollSpeed = Curve::Parse("0: 0, 1000: 12000");  ///< Of frame time times the distance left.
};

/// Shows a connection's quality as bars in one of three colours.
class TabletConnectionQualityBars : public Component {
public:
    void Describe(Fields& fields) override;

    ConnectionQuality Quality = ConnectionQuality::GOOD;

private:
    void OnStart() override;
    void OnUpdate() override;

    Color PoorColour = Color::Parse("#e5383b");
    Color SlowColour = Color::Parse("#ffc93c");
    Color GoodColour = Color::Parse("#6fbf5a");
    Ref<UiImage> QualityImage;
    std::vector<Image> QualitySprites;
};

/// A player's picture and name; there are no platform profiles to open here, so no screen of this platform has one.
class TabletGamertagButton : public Component {
public:
    void Describe(Fields& fields) override;

    void Show(bool shown);
    void OnClickXboxGamertag(PickCursor*) {}

private:
    Ref<UiImage> rawImage;
    Ref<Label> buttonText;
    Ref<UiImage> border;
};

/// Only marks where the tablet shows a level's code.
class TabletGetShareableCodeHelper : public Component {};

}  // namespace brambleton
