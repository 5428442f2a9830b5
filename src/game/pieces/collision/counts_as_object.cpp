/*
 * Reads from content which object this one is to count as.
 */
#include "game/pieces/collision/counts_as_object.h"

namespace brambleton {

REGISTER_COMPONENT(CountsAsObject);

void CountsAsObject::Describe(Fields& fields) {
    fields.Required("CountAs", CountAs);
}

}  // namespace brambleton
