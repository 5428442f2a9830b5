/*
 * Sets the height of a label from the vertical scale of its button's sprite, but only when that
 * scale has changed noticeably.
 */
#include "game/input/touch/touch_button_text_scaler.h"

#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"
#include "game/input/touch/touch_button_control.h"

namespace brambleton {
namespace {

constexpr float HeightPerScale = 4.5f;
constexpr float LeastChange = 0.0001f;

}  // namespace

REGISTER_COMPONENT(TouchButtonTextScaler);

void TouchButtonTextScaler::Describe(Fields& fields) {
    fields.Required("control", control);
    fields.Required("labelRect", labelRect);
}

void TouchButtonTextScaler::OnUpdate() {
    const float scale = control->ButtonSprite()->GetObject().LocalScale().y;
    // `prevScale` moves only when a height is set, so slow drift adds up until it counts; starting
    // at -1, it lets a first scale of 1 through.
    if (std::abs(scale - prevScale) <= LeastChange) return;
    labelRect->SetHeight(scale * HeightPerScale);
    prevScale = scale;
}

}  // namespace brambleton
