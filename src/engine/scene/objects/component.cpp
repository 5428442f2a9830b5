/*
 * Records a component's own changes in its flags and passes them on to `Lifecycle` or
 * `RoutineScheduler`, mostly only if something really changed.
 */
#include "engine/scene/objects/component.h"

#include "engine/scene/lifecycle/lifecycle.h"
#include "engine/scene/routines/routine_scheduler.h"
#include "engine/system/log.h"

namespace brambleton {

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // Without an object, as in the constructor, only the flag is kept.
    if (object) Lifecycle::Refresh(*this);
}

void Component::DestroyComponent() {
    Lifecycle::Doom(*this);
}

void Component::DestroyComponentNow() {
    Lifecycle::DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (doomed) return {};
    if (!object->IsActive()) {
        Log::Warning("A routine of {} cannot start while \"{}\" is inactive", type->Name(), object->Path());
        return {};
    }
    hasRoutines = true;
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::SetIdle(Hook hook, bool idle) {
    const auto bit = static_cast<uint8_t>(1 << static_cast<int>(hook));
    if (idle == ((idleHooks & bit) != 0)) return;
    // The bit is known to differ, so flipping it sets it right. `HookList::Add` reads it later if
    // the component is not listed yet.
    idleHooks ^= bit;
    Lifecycle::SetIdle(*this, hook, idle);
}

void Component::StopAllRoutines() {
    // `Lifecycle::Refresh` calls this for every component that is not awake, so the flag spares
    // the scheduler needless calls.
    if (std::exchange(hasRoutines, false)) RoutineScheduler::StopAll(*this);
}

}  // namespace brambleton
