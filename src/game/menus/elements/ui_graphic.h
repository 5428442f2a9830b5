#pragma once

#include <vector>

#include "game/menus/elements/ui_element.h"

namespace brambleton {

class CanvasGroup;
class Label;
class MultiControllerButton;
class Sprite;
class UiImage;

/// An element that fades its canvas group in and out on unscaled time or, without one, switches all that it draws on
/// and off. With a group it starts hidden. A subclass calls this class's `Describe`, `OnCreate` and `OnUpdate`.
class UIGraphic : public UIElement {
public:
    void Describe(Fields& fields) override;

    void Show() override;
    void Hide(bool forceQuickHide) override;

    /// What was last asked for; the fade follows.
    bool Visible() const { return visible; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

    void SetVisible(bool wanted) { visible = wanted; }

    Ref<CanvasGroup> canvasGroup;
    float canvasFadeTime = 1;  ///< Seconds for a whole fade.

    // What lay under it when it was created.
    std::vector<Ref<Sprite>> srs;
    std::vector<Ref<UiImage>> imgs;
    std::vector<Ref<Label>> txts;
    std::vector<Ref<MultiControllerButton>> controllerButtons;

private:
    void SetDrawn(bool drawn);

    bool visible = false;
};

}  // namespace brambleton
