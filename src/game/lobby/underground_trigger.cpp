/*
 * Registers the underground trigger, so that scenes can hold it as a component.
 */
#include "game/lobby/underground_trigger.h"

namespace brambleton {

REGISTER_COMPONENT(UndergroundTrigger);

}  // namespace brambleton
