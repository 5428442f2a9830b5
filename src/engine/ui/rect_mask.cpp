/*
 * Registers the mask and requests its object's `UiRect` on creation.
 */
#include "engine/ui/rect_mask.h"

namespace brambleton {

REGISTER_COMPONENT(RectMask);

void RectMask::OnCreate() {
    UiRect::Of(GetObject());
}

}  // namespace brambleton
