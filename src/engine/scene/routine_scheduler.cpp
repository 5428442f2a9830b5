#include "engine/scene/routine_scheduler.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/guard.h"
#include "engine/scene/time.h"
#include "engine/system/prefetch.h"

namespace brambleton {

struct RunningRoutine {
    const Component* owner;  ///< Stops its routines before it goes.
    Routine routine;
    uint64_t order;  ///< Of starting.
};

namespace {

using Moment = RoutineScheduler::Moment;
using Entry = std::shared_ptr<RunningRoutine>;

/// The routines that wait for one moment, in the order in which they were started. Those that come to wait for it
/// in the meantime join at the next walk.
struct Queue {
    std::vector<Entry> entries;
    std::vector<Entry> newcomers;

    void TakeNewcomers() {
        if (newcomers.empty()) return;
        std::ranges::sort(newcomers, {}, &RunningRoutine::order);
        auto firstNew = entries.insert(entries.end(), std::make_move_iterator(newcomers.begin()),
                                       std::make_move_iterator(newcomers.end()));
        std::inplace_merge(entries.begin(), firstNew, entries.end(),
                           [](const Entry& a, const Entry& b) { return a->order < b->order; });
        newcomers.clear();
    }
};

/// Never destroyed: at exit the locals of a waiting routine could outlive what they refer to.
struct Routines {
    std::array<Queue, 3> queues;
    std::vector<RunningRoutine*> starting;  ///< Running to their first wait.
    std::vector<Entry> ended;               ///< Freed at the end of the next walk.
    uint64_t started = 0;
};

Routines& routines = *new Routines;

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
    auto entry = std::make_shared<RunningRoutine>(&owner, std::move(routine), routines.started++);
    routines.starting.push_back(entry.get());
    Advance(*entry);
    routines.starting.pop_back();
    RoutineHandle handle(entry);
    if (entry->routine) {
        routines.queues[static_cast<size_t>(MomentOf(entry->routine))].newcomers.push_back(std::move(entry));
    } else {
        routines.ended.push_back(std::move(entry));
    }
    return handle;
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto stop = [&](RunningRoutine* entry) {
        if (entry && entry->owner == &owner) entry->routine = {};
    };
    for (Queue& queue : routines.queues) {
        // A walk may be under way, with a moved-from place or two, and may grow either list as it goes.
        for (size_t i = 0; i < queue.entries.size(); ++i) stop(queue.entries[i].get());
        for (size_t i = 0; i < queue.newcomers.size(); ++i) stop(queue.newcomers[i].get());
    }
    for (RunningRoutine* entry : routines.starting) stop(entry);
}

void RoutineScheduler::Resume(Moment moment) {
    Queue& queue = routines.queues[static_cast<size_t>(moment)];
    queue.TakeNewcomers();
    std::vector<Entry>& entries = queue.entries;
    size_t kept = 0;
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        // The entries and their frames lie all over the heap: each is fetched a few turns before it runs.
        if (i + PrefetchDistance < count) Prefetch(entries[i + PrefetchDistance].get());
        if (i + PrefetchDistance / 2 < count) {
            if (const RunningRoutine* ahead = entries[i + PrefetchDistance / 2].get(); ahead && ahead->routine.frame) {
                Prefetch(ahead->routine.frame.address());
            }
        }
        RunningRoutine& entry = *entries[i];
        if (entry.routine && IsDue(entry.routine, moment)) Advance(entry);
        if (!entry.routine) {
            routines.ended.push_back(std::move(entries[i]));
        } else if (Moment next = MomentOf(entry.routine); next != moment) {
            routines.queues[static_cast<size_t>(next)].newcomers.push_back(std::move(entries[i]));
        } else if (kept++ != i) {
            entries[kept - 1] = std::move(entries[i]);
        }
    }
    entries.resize(kept);
    routines.ended.clear();
}

Moment RoutineScheduler::MomentOf(const Routine& routine) {
    switch (routine.Waiting().wait.kind) {
        case Wait::Kind::NextStep: return Moment::AfterStep;
        case Wait::Kind::EndOfFrame: return Moment::EndOfFrame;
        default: return Moment::AfterUpdate;
    }
}

bool RoutineScheduler::IsDue(const Routine& routine, Moment moment) {
    // Whatever waits for the next frame, a time or another routine is looked at once a frame, after the updates.
    return moment != Moment::AfterUpdate || routine.Waiting().waitFrame < Time::FrameCount();
}

}  // namespace brambleton
