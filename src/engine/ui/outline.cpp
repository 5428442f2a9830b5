/*
 * Registers the component and the two optional fields that content can set.
 */
#include "engine/ui/outline.h"

namespace brambleton {

REGISTER_COMPONENT(Outline);

void Outline::Describe(Fields& fields) {
    fields.Optional("color", color);
    fields.Optional("width", width);
}

}  // namespace brambleton
