/*
 * Switches its drawable and collider together in an endless routine, so what is seen matches what
 * blocks.
 */
#include "game/scenery/props/lab_flag_blocker.h"

#include "engine/physics/collider.h"
#include "engine/render/drawable.h"

namespace brambleton {

REGISTER_COMPONENT(LabFlagBlocker);

void LabFlagBlocker::Describe(Fields& fields) {
    fields.Required("intervalTime", intervalTime);
}

void LabFlagBlocker::OnStart() {
    rend = Find<Drawable>();
    coll = Find<Collider>();
    StartRoutine(Blink());
}

Routine LabFlagBlocker::Blink() {
    for (bool first = true;; first = false) {
        // The first pass is always on. With an interval of 2, it is solid for two seconds, then
        // gone for two.
        on = first || !on;
        if (rend) rend->SetEnabled(on);
        if (coll) coll->SetEnabled(on);
        co_await Seconds(intervalTime);
    }
}

}  // namespace brambleton
