#include "engine/scene/routine_scheduler.h"

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/guard.h"
#include "engine/scene/time.h"

namespace brambleton {

struct RunningRoutine {
    const Component* owner;  ///< Stops its routines before it goes.
    Routine routine;
};

namespace {

/// Never destroyed: at exit the locals of a waiting routine could outlive what they refer to.
std::vector<std::shared_ptr<RunningRoutine>>& running = *new std::vector<std::shared_ptr<RunningRoutine>>;

void Advance(RunningRoutine& entry) {
    Guard(entry.owner, "A routine", [&] { entry.routine.Step(); });
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    std::shared_ptr<RunningRoutine> entry = routine.lock();
    return entry && entry->routine;
}

void RoutineHandle::Stop() const {
    if (std::shared_ptr<RunningRoutine> entry = routine.lock()) entry->routine = {};
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_shared<RunningRoutine>(&owner, std::move(routine));
    running.push_back(entry);
    Advance(*entry);
    return RoutineHandle(entry);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        if (running[i]->owner == &owner) running[i]->routine = {};
    }
}

void RoutineScheduler::Resume(Moment moment) {
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        RunningRoutine& entry = *running[i];
        if (entry.routine && IsDue(entry.routine, moment)) Advance(entry);
    }
    std::erase_if(running, [](const auto& entry) { return !entry->routine; });
}

bool RoutineScheduler::IsDue(const Routine& routine, Moment moment) {
    const Routine::Promise& waiting = routine.Waiting();
    switch (waiting.wait.kind) {
        case Wait::Kind::NextStep: return moment == Moment::AfterStep;
        case Wait::Kind::EndOfFrame: return moment == Moment::EndOfFrame;
        default: return moment == Moment::AfterUpdate && waiting.waitFrame < Time::FrameCount();
    }
}

}  // namespace brambleton
