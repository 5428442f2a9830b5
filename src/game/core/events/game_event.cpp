/*
 * Builds an event's readable name from its record's type.
 */
#include "game/core/events/game_event.h"

#include "engine/system/text/strings.h"

namespace brambleton {

std::string GameEvent::ToString() const {
    return "GameEvent." + TypeName(kind.type);
}

}  // namespace brambleton
