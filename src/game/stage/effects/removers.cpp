/*
 * Registers `Die` by name, so that data can call it.
 */
#include "game/stage/effects/removers.h"

namespace brambleton {

REGISTER_COMPONENT(DestroySelf);

void DestroySelf::Describe(Fields& fields) {
    fields.Operation<&DestroySelf::Die>("Die");
}

}  // namespace brambleton
