/*
 * Runs coroutines by hand, one wait at a time. A `co_await` records in the promise what is waited
 * for, and a later `Step` on the outermost routine checks that record before it resumes anything.
 * A routine awaited by another lives inside the waiting one's promise, so a step passes down the
 * chain to the innermost, and an end or a failure passes back up.
 */
#include "engine/scene/routines/routine.h"

#include <stdexcept>

#include "engine/scene/frame/time.h"

namespace brambleton {
namespace {

/// Seconds. A wait of a whole number of frames must not take one more because of rounding.
constexpr double RoundingSlack = 1e-6;

}  // namespace

Wait Seconds(float scaledSeconds) {
    return {Wait::Kind::ScaledTime, Time::ExactNow() + scaledSeconds};
}
Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealTime, Time::ExactReal() + seconds};
}
Wait UntilWoken(Wait then) {
    using enum Wait::Kind;
    if (then.kind != NextFrame && then.kind != NextStep && then.kind != EndOfFrame) {
        throw std::logic_error("A woken routine waits for a moment of the frame");
    }
    return {UntilWoken, 0, then.kind};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Release();
        frame = std::exchange(other.frame, nullptr);
    }
    return *this;
}

void Routine::Release() {
    auto old = std::exchange(frame, nullptr);
    if (!old) return;
    // A frame can't be destroyed while its own code is on the stack. It is marked instead, and the
    // `Step` that runs it destroys it once it has suspended.
    if (old.promise().executing) {
        old.promise().released = true;
    } else {
        old.destroy();
    }
}

// Laid into `Step`, its one caller, which runs hundreds of times a frame.
inline bool Routine::Promise::IsWaitOver() const {
    if (wait.kind == Wait::Kind::ScaledTime) return Time::ExactNow() + RoundingSlack >= wait.deadline;
    if (wait.kind == Wait::Kind::RealTime) return Time::ExactReal() + RoundingSlack >= wait.deadline;
    if (wait.kind == Wait::Kind::UntilWoken) return false;
    // An empty handle is not running, so the waits for a frame or step are over at once here; the
    // scheduler picks their moment.
    return !awaited.IsRunning();
}

bool Routine::Step() {
    if (!*this) return false;
    // From here on `this` may be gone.
    auto running = frame;
    Promise& promise = running.promise();
    if (promise.executing || !promise.IsWaitOver()) return true;

    promise.executing = true;
    // The inner routine goes first. The outer one resumes in the same step if that has ended or
    // failed.
    const bool innerWaits = promise.inner && promise.StepInner();
    if (!innerWaits && !promise.released) running.resume();
    promise.executing = false;

    // Taken out first, as the promise goes with the frame.
    std::exception_ptr failure = std::exchange(promise.failure, nullptr);
    bool hasMore = !running.done() && !promise.released;
    if (promise.released) running.destroy();
    if (failure) std::rethrow_exception(failure);
    return hasMore;
}

const Routine::Promise& Routine::Waiting() const {
    const Promise* promise = &frame.promise();
    while (promise->inner) promise = &promise->inner.frame.promise();
    return *promise;
}

Routine::Promise& Routine::Waiting() {
    return const_cast<Promise&>(std::as_const(*this).Waiting());
}

bool Routine::Promise::StepInner() {
    try {
        return inner.Step();
    } catch (...) {
        failure = std::current_exception();
        return false;
    }
}

std::suspend_always Routine::Promise::await_transform(Wait newWait) {
    wait = newWait;
    waitFrame = Time::FrameCount();
    // An old handle left here would hold up this wait too.
    awaited = {};
    return {};
}

Routine::Promise::InnerAwaiter Routine::Promise::await_transform(Routine&& routine) {
    // Leaves the outer wait already over, so that `Step` gets through to the inner routine.
    await_transform(NextFrame());
    inner = std::move(routine);
    return {*this};
}

Routine::Promise::HandleAwaiter Routine::Promise::await_transform(const RoutineHandle& routine) {
    await_transform(NextFrame());
    awaited = routine;
    return {{}, !routine.IsRunning()};
}

void Routine::Promise::InnerAwaiter::await_resume() {
    outer.inner = {};
    if (outer.failure) std::rethrow_exception(std::exchange(outer.failure, nullptr));
}

}  // namespace brambleton
