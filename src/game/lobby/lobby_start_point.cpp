/*
 * Registers the component and reads its animal from a required field.
 */
#include "game/lobby/lobby_start_point.h"

namespace brambleton {

REGISTER_COMPONENT(LobbyStartPoint);

void LobbyStartPoint::Describe(Fields& fields) {
    fields.Required("AssociatedCharacter", AssociatedCharacter);
}

}  // namespace brambleton
