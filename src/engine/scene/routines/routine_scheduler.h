#pragma once

#include <memory>

#include "engine/scene/routines/routine.h"

namespace brambleton {

class Component;

/// Runs started routines, in the order in which they were started.
class RoutineScheduler {
public:
    enum class Moment { AfterUpdate, AfterStep, EndOfFrame };

    static RoutineHandle Start(Component& owner, Routine routine);
    static void StopAll(const Component& owner);
    static void Resume(Moment moment);

private:
    friend class RoutineHandle;

    static void Wake(const std::shared_ptr<RunningRoutine>& entry);
    /// Where a routine goes after it has run, unless it stays in the queue that was walked.
    static void Settle(std::shared_ptr<RunningRoutine> entry);

    static bool IsParked(const Routine& routine);
    /// When the routine's present wait can end.
    static Moment MomentOf(const Routine& routine);
    static Moment MomentOf(Wait::Kind kind);
    /// Whether it stays in the queue of this moment, neither parked nor waiting for another.
    static bool WaitsFor(const Routine& routine, Moment moment);
    /// For one that waits for this moment.
    static bool IsDue(const Routine& routine, Moment moment);
};

}  // namespace brambleton
