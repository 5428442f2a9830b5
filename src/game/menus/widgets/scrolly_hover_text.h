#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;
class PickableButton;
class UiRect;

/// A label in a clipping box that slides sideways to show all of itself when it is too wide: while its button is
/// hovered, all the time, or once for a message. Runs on real time.
class ScrollyHoverText : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the message sliding through once, then clears it.
    void ScrollMessageOnce(const std::string& message);
    /// Drops a message that is sliding through once, leaving the label's text alone.
    void ResetScrollOnce();
    void RecenterText();

    bool Scrolling() const { return scrolling; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    bool ShouldScroll() const;
    void Scroll(bool startedNow);
    void EndScrollOnce();

    Ref<Label> scrollableText;
    Ref<UiRect> scrollableElement;
    Ref<UiRect> moving;
    Ref<UiRect> box;
    Ref<PickableButton> pickableButton;
    bool alwaysScroll = false;
    float scrollSpeed = 300;  ///< Units a second.
    bool initialized = false;
    bool scrolling = false;
    bool scrollOnce = false;
    float scrollTimer = 0;
};

}  // namespace brambleton
