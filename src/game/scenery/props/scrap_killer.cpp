/*
 * Destroys an object whose collider enters the trigger, provided that it carries a ScrapDropper;
 * others are left alone.
 */
#include "game/scenery/props/scrap_killer.h"

#include "engine/physics/collider.h"
#include "game/scenery/props/scrap_dropper.h"

namespace brambleton {

REGISTER_COMPONENT(ScrapKiller);

void ScrapKiller::OnTriggerEnter(Collider& other) {
    Object& object = other.GetObject();
    if (object.Find<ScrapDropper>()) object.Destroy();
}

}  // namespace brambleton
