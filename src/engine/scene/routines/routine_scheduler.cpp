#include "engine/scene/routines/routine_scheduler.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "engine/scene/frame/time.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/objects/component.h"
#include "engine/system/prefetch.h"

namespace brambleton {

struct RunningRoutine {
    static constexpr size_t NotParked = std::numeric_limits<size_t>::max();

    const Component* owner;  ///< Stops its routines before it goes.
    Routine routine;
    uint64_t order;  ///< Of starting.
    size_t parkedAt = NotParked;
};

namespace {

using Moment = RoutineScheduler::Moment;
using Entry = std::shared_ptr<RunningRoutine>;

/// The routines that wait for one moment, in the order in which they were started. Those that come to wait for it
/// in the meantime join at the next walk.
struct Queue {
    std::vector<Entry> entries;
    std::vector<Entry> newcomers;
    /// Woken during a walk and due in it, the last first.
    std::vector<Entry> woken;
    bool walking = false;
    uint64_t position = 0;  ///< The order of the one being run.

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
    std::vector<Entry> parked;              ///< Waiting until woken, in no order.
    std::vector<RunningRoutine*> starting;  ///< Running to their first wait.
    std::vector<Entry> ended;               ///< Freed at the end of the next walk.
    uint64_t started = 0;
};

Routines& routines = *new Routines;

void Advance(RunningRoutine& entry) {
    Guard(entry.owner, "A routine", [&] { entry.routine.Step(); });
}

void Park(Entry entry) {
    entry->parkedAt = routines.parked.size();
    routines.parked.push_back(std::move(entry));
}

Entry Unpark(RunningRoutine& entry) {
    std::vector<Entry>& parked = routines.parked;
    const size_t at = std::exchange(entry.parkedAt, RunningRoutine::NotParked);
    Entry taken = std::move(parked[at]);
    if (at + 1 != parked.size()) {
        parked[at] = std::move(parked.back());
        parked[at]->parkedAt = at;
    }
    parked.pop_back();
    return taken;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    if (routine.expired()) return false;
    std::shared_ptr<RunningRoutine> entry = routine.lock();
    return entry && entry->routine;
}

void RoutineHandle::Stop() const {
    std::shared_ptr<RunningRoutine> entry = routine.lock();
    if (!entry) return;
    if (entry->parkedAt != RunningRoutine::NotParked) routines.ended.push_back(Unpark(*entry));
    entry->routine = {};
}

void RoutineHandle::Wake() const {
    if (std::shared_ptr<RunningRoutine> entry = routine.lock()) RoutineScheduler::Wake(entry);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto entry = std::make_shared<RunningRoutine>(&owner, std::move(routine), routines.started++);
    routines.starting.push_back(entry.get());
    Advance(*entry);
    routines.starting.pop_back();
    RoutineHandle handle(entry);
    Settle(std::move(entry));
    return handle;
}

void RoutineScheduler::Settle(Entry entry) {
    if (!entry->routine) {
        routines.ended.push_back(std::move(entry));
    } else if (IsParked(entry->routine)) {
        Park(std::move(entry));
    } else {
        routines.queues[static_cast<size_t>(MomentOf(entry->routine))].newcomers.push_back(std::move(entry));
    }
}

void RoutineScheduler::Wake(const Entry& entry) {
    if (entry->parkedAt == RunningRoutine::NotParked || !entry->routine) return;
    Routine::Promise& waiting = entry->routine.Waiting();
    waiting.wait = {waiting.wait.afterWaking};
    // Due at the next walk of its moment, whatever frame it went to sleep in.
    waiting.waitFrame = std::numeric_limits<int64_t>::min();
    Queue& queue = routines.queues[static_cast<size_t>(MomentOf(entry->routine))];
    if (queue.walking && entry->order > queue.position) {
        auto place = std::ranges::upper_bound(queue.woken, entry->order, std::greater{}, &RunningRoutine::order);
        queue.woken.insert(place, Unpark(*entry));
    } else {
        queue.newcomers.push_back(Unpark(*entry));
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto stop = [&](RunningRoutine* entry) {
        if (entry && entry->owner == &owner) entry->routine = {};
    };
    for (Queue& queue : routines.queues) {
        // A walk may be under way, with a moved-from place or two, and may grow either list as it goes.
        for (size_t i = 0; i < queue.entries.size(); ++i) stop(queue.entries[i].get());
        for (size_t i = 0; i < queue.newcomers.size(); ++i) stop(queue.newcomers[i].get());
        for (size_t i = 0; i < queue.woken.size(); ++i) stop(queue.woken[i].get());
    }
    for (RunningRoutine* entry : routines.starting) stop(entry);

    // Taken out before they end, as ending one may start or wake others.
    std::vector<Entry> sleepers;
    for (size_t i = 0; i < routines.parked.size();) {
        if (routines.parked[i]->owner == &owner) {
            sleepers.push_back(Unpark(*routines.parked[i]));
        } else {
            ++i;
        }
    }
    std::ranges::sort(sleepers, {}, &RunningRoutine::order);
    for (const Entry& entry : sleepers) entry->routine = {};
}

void RoutineScheduler::Resume(Moment moment) {
    Queue& queue = routines.queues[static_cast<size_t>(moment)];
    queue.TakeNewcomers();
    std::vector<Entry>& entries = queue.entries;
    queue.walking = true;
    // Those woken in this walk run in their turn among the rest, then wait in the newcomers like any that moved.
    auto runWoken = [&](uint64_t before) {
        while (!queue.woken.empty() && queue.woken.back()->order < before) {
            Entry entry = std::move(queue.woken.back());
            queue.woken.pop_back();
            queue.position = entry->order;
            if (entry->routine) Advance(*entry);
            Settle(std::move(entry));
        }
    };
    size_t kept = 0;
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        // The entries and their frames lie all over the heap: each is fetched a few turns before it runs.
        if (i + PrefetchDistance < count) Prefetch(entries[i + PrefetchDistance].get());
        if (i + PrefetchDistance / 2 < count) {
            if (const RunningRoutine* ahead = entries[i + PrefetchDistance / 2].get(); ahead && ahead->routine.frame) {
                Prefetch(ahead->routine.frame.address());
            }
        }
        runWoken(entries[i]->order);
        RunningRoutine& entry = *entries[i];
        queue.position = entry.order;
        if (entry.routine && IsDue(entry.routine, moment)) Advance(entry);
        if (!entry.routine || !WaitsFor(entry.routine, moment)) {
            Settle(std::move(entries[i]));
        } else if (kept++ != i) {
            entries[kept - 1] = std::move(entries[i]);
        }
    }
    runWoken(std::numeric_limits<uint64_t>::max());
    queue.walking = false;
    entries.resize(kept);
    routines.ended.clear();
}

bool RoutineScheduler::IsParked(const Routine& routine) {
    return routine.Waiting().wait.kind == Wait::Kind::UntilWoken;
}

Moment RoutineScheduler::MomentOf(const Routine& routine) {
    return MomentOf(routine.Waiting().wait.kind);
}

Moment RoutineScheduler::MomentOf(Wait::Kind kind) {
    switch (kind) {
        case Wait::Kind::NextStep: return Moment::AfterStep;
        case Wait::Kind::EndOfFrame: return Moment::EndOfFrame;
        default: return Moment::AfterUpdate;
    }
}

bool RoutineScheduler::WaitsFor(const Routine& routine, Moment moment) {
    const Wait::Kind kind = routine.Waiting().wait.kind;
    return kind != Wait::Kind::UntilWoken && MomentOf(kind) == moment;
}

bool RoutineScheduler::IsDue(const Routine& routine, Moment moment) {
    // Whatever waits for the next frame, a time or another routine is looked at once a frame, after the updates.
    return moment != Moment::AfterUpdate || routine.Waiting().waitFrame < Time::FrameCount();
}

}  // namespace brambleton
