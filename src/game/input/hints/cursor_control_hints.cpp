#include "game/input/hints/cursor_control_hints.h"

#include "engine/render/camera.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "game/input/hints/cursor_control_hint_button.h"

namespace brambleton {

namespace {

/// Of the view's width, kept clear at its right edge.
constexpr float EdgeMargin = 0.01f;

/// Of the view's width: the panel goes back to the right only with this much room to spare, so that a cursor resting
/// at the edge does not make it swing to and fro.
constexpr float ReturnRoom = 0.04f;

/// Between the cursor's tip and the panel on its left, in the cursor's units. The cursor's art and its animal lie to
/// the right of its tip, so the panel can come closer on that side.
constexpr float LeftGap = 0.35f;

}  // namespace

REGISTER_COMPONENT(CursorControlHints);

void CursorControlHints::Describe(Fields& fields) {
    fields.Required("hintButtons", hintButtons);
    fields.Optional("altHintButtons", altHintButtons);
}

void CursorControlHints::Validate() const {
    OrderedSet<Button> seen;
    for (const Ref<CursorControlHintButton>& entry : hintButtons) {
        if (!seen.insert(entry->button)) throw std::runtime_error("two hints for " + EnumName(entry->button));
    }
}

void CursorControlHints::OnCreate() {
    rightOfCursor = GetObject().LocalPosition();
    HideAll();
}

float CursorControlHints::ShownRight() const {
    float right = GetObject().Position().x;
    for (const Ref<CursorControlHintButton>& entry : hintButtons) {
        if (!entry || !entry->GetObject().IsActiveSelf()) continue;
        const Label& text = entry->Text();
        if (const std::optional<Rect> bounds = text.LocalBounds()) {
            right = std::max(right, text.GetObject().LocalToWorld(Vec3(bounds->max.x, bounds->min.y, 0)).x);
        }
    }
    return right;
}

void CursorControlHints::KeepInView(const Camera& view) {
    Object& panel = GetObject();
    const Ref<Object> cursor = panel.Parent();
    if (!cursor) return;
    const float width = ShownRight() - panel.Position().x;  // In the world.
    if (width <= 0) return;

    const Vec3 right = cursor->LocalToWorld(rightOfCursor);
    const float end = std::max(view.WorldToView(right).x, view.WorldToView(right + Vec3(width, 0, 0)).x);
    leftOfCursor = end > 1 - EdgeMargin - (leftOfCursor ? ReturnRoom : 0);

    Vec3 place = rightOfCursor;
    if (leftOfCursor) {
        const float cursorScale = std::max(std::abs(cursor->WorldScale().x), 1e-6f);
        place.x = -LeftGap - width / cursorScale;
    }
    if (place != panel.LocalPosition()) panel.SetLocalPosition(place);
}

void CursorControlHints::HideAll(std::span<const Ref<CursorControlHintButton>> spared) {
    for (const auto* row : {&hintButtons, &altHintButtons}) {
        for (const Ref<CursorControlHintButton>& entry : *row) {
            if (entry && !Contains(spared, entry)) entry->SetVisible(false, {}, false);
        }
    }
}

void CursorControlHints::SetButtonVisible(Button button, bool visible, std::string_view textKey) {
    SetButtonVisibleReturn(button, visible, textKey, false);
}

Ref<CursorControlHintButton> CursorControlHints::SetButtonVisibleReturn(Button button, bool visible,
                                                                        std::string_view textKey, bool highlighted) {
    for (const Ref<CursorControlHintButton>& entry : hintButtons) {
        if (!entry || entry->button != button) continue;
        entry->SetVisible(visible, textKey, highlighted);
        return entry;
    }
    Log::Error("Could not find button {} in buttonMap", EnumName(button));
    return nullptr;
}

}  // namespace brambleton
