/*
 * Registers the group as a component and exposes its settings as optional fields.
 */
#include "engine/ui/canvas_group.h"

namespace brambleton {

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields& fields) {
    fields.Optional("alpha", alpha);
    fields.Optional("hittable", hittable);
}

}  // namespace brambleton
