/*
 * Passes a component's enabling, destruction and routines on to Lifecycle and RoutineScheduler.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/system/log.h"

namespace brambleton {

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // Before the component has an object, only the flag changes.
    if (object) Lifecycle::Refresh(*this);
}

void Component::DestroyComponent() {
    Lifecycle::Doom(*this);
}

void Component::DestroyComponentNow() {
    Lifecycle::DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tested first, so that a doomed component gets an empty handle without the warning.
    if (doomed) return {};
    if (!object->IsActive()) {
        Log::Warning("A routine of {} cannot start while \"{}\" is inactive", type->Name(), object->Path());
        return {};
    }
    hasRoutines = true;
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    // Clearing the flag makes further calls do nothing until another routine starts.
    if (std::exchange(hasRoutines, false)) RoutineScheduler::StopAll(*this);
}

}  // namespace brambleton
