#include "game/stage/effects/removers.h"

namespace brambleton {

REGISTER_COMPONENT(DestroySelf);
REGISTER_COMPONENT(deleteSprite);

void DestroySelf::Describe(Fields& fields) {
    fields.Operation<&DestroySelf::Die>("Die");
}

void deleteSprite::Describe(Fields& fields) {
    fields.Operation<&deleteSprite::DeleteSprite>("DeleteSprite");
}

}  // namespace brambleton
