/*
 * Gathers the drawable components below an element once, then shows and hides them together. Show
 * and Hide switch those components and record the wanted state, and the update moves the canvas
 * group's alpha towards that state. Without a group the switching alone takes effect.
 */
#include "game/menus/elements/ui_graphic.h"

#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/input/glyphs/multi_controller_button.h"

namespace brambleton {
namespace {

template <class T>
void SetAllEnabled(const std::vector<Ref<T>>& components, bool enabled) {
    for (T* component : components) {
        if (component) component->SetEnabled(enabled);
    }
}

}  // namespace

REGISTER_COMPONENT(UIGraphic);

void UIGraphic::Describe(Fields& fields) {
    fields.Optional("canvasGroup", canvasGroup);
    fields.Optional("canvasFadeTime", canvasFadeTime);
    fields.Operation<&UIGraphic::Show>("Show");
    fields.Operation<&UIGraphic::Hide>("Hide");
}

void UIGraphic::OnCreate() {
    // Inactive children are included because these lists are not filled again later.
    srs = FindAllInChildren<Sprite>(Inactive::Include);
    imgs = FindAllInChildren<UiImage>(Inactive::Include);
    txts = FindAllInChildren<Label>(Inactive::Include);
    controllerButtons = FindAllInChildren<MultiControllerButton>(Inactive::Include);
    if (canvasGroup) canvasGroup->alpha = 0;
}

void UIGraphic::Show() {
    SetDrawn(true);
    for (MultiControllerButton* button : controllerButtons) {
        if (button) button->MarkDirty();
    }
    visible = true;
}

void UIGraphic::Hide(bool forceQuickHide) {
    // With a group, an ordinary hide leaves the components enabled, since switching them off here
    // would cut the fade short.
    if (!canvasGroup || forceQuickHide) SetDrawn(false);
    visible = false;
}

void UIGraphic::OnUpdate() {
    if (!canvasGroup) return;
    // A delta of 0.1 with a fade time of 0.5 gives a step of 0.2, so a whole fade takes five
    // updates. A time of zero or less finishes in one and avoids the division.
    const float step = canvasFadeTime > 0 ? Time::UnscaledDelta() / canvasFadeTime : 1;
    canvasGroup->alpha = MoveTowards(canvasGroup->alpha, visible ? 1.0f : 0.0f, step);
}

void UIGraphic::SetDrawn(bool drawn) {
    SetAllEnabled(srs, drawn);
    SetAllEnabled(imgs, drawn);
    SetAllEnabled(txts, drawn);
}

}  // namespace brambleton
