/*
 * Works out the alpha, clip and hittability on an object by recursing up to the root and then
 * entering each object on the way back down. Nested groups multiply, so alphas of 0.5 and 0.5 give
 * 0.25, and masks intersect.
 */
#include "engine/ui/ui_context.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/rect_mask.h"

namespace brambleton {
namespace {

template <class T>
const T* EnabledOn(const Object& object) {
    const T* component = object.Find<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace

UiContext UiContext::At(const Object* object) {
    return object ? At(object->Parent()).Entering(*object) : UiContext();
}

UiContext UiContext::Entering(const Object& child) const {
    UiContext inner = *this;
    // This 0 hides everything beneath the canvas, since groups further down can only multiply it.
    if (const Canvas* canvas = child.Find<Canvas>(); canvas && !canvas->IsEnabled()) inner.alpha = 0;
    if (const auto* group = EnabledOn<CanvasGroup>(child)) {
        inner.alpha *= Clamp01(group->alpha);
        inner.hittable &= group->hittable;
    }
    if (const auto* mask = EnabledOn<RectMask>(child)) {
        inner.ClipTo(Transformed(mask->GetRect().LocalRect(), child.DrawMatrix()));
    }
    return inner;
}

}  // namespace brambleton
