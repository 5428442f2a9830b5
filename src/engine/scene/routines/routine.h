#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace brambleton {

struct RunningRoutine;

/// A routine that the engine runs. Dropping the handle does not stop it; `co_await` waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine(std::move(routine)) {}

    bool IsRunning() const;

    /// Harmless if it has ended. A routine that stops itself runs on to its next wait.
    void Stop() const;

    /// Ends a wait `UntilWoken`, and is harmless otherwise. If the moment that the routine then waits for is being
    /// walked and the routine was started after the one being run, it runs in this walk, in its turn.
    void Wake() const;

private:
    std::weak_ptr<RunningRoutine> routine;
};

/// What a routine can `co_await`, besides another `Routine` or a `RoutineHandle`.
struct Wait {
    enum class Kind { NextFrame, NextStep, EndOfFrame, ScaledTime, RealTime, UntilWoken };

    Kind kind = Kind::NextFrame;
    double deadline = 0;
    Kind afterWaking = Kind::NextFrame;  ///< For `UntilWoken`.
};

inline Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

/// Until the contact reports of the next solve are out.
inline Wait NextStep() {
    return {Wait::Kind::NextStep};
}

/// Until the frame is drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

/// These two last at least until the next frame, and may be endless.
Wait Seconds(float scaledSeconds);
Wait RealSeconds(float seconds);

/// Until `RoutineHandle::Wake`, then until the moment of `then` (the next step, frame or end of frame) that follows:
/// for a routine that has nothing to do until something happens, and that the engine leaves alone meanwhile. It never
/// ends for a routine stepped by hand.
Wait UntilWoken(Wait then);

/// The return type of a function that waits. Calling it runs nothing yet: hand the result to
/// `Component::StartRoutine`, `co_await` it in another routine, or `Step` it by hand.
///
/// A routine outlives the call, so it takes its arguments by value (a `Ref` for a component), and is never a lambda
/// with captures. Stopping it destroys its locals, so a `ScopeExit` still runs.
class [[nodiscard]] Routine {
public:
    class Promise;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() { Release(); }

    /// Whether it has anything left to do.
    explicit operator bool() const { return frame && !frame.done(); }

    /// Runs it to its next wait, unless it waits for a time or a routine that is not over yet, and tells whether there
    /// is more to do. What the routine throws comes out here. It may replace or destroy this `Routine` meanwhile.
    bool Step();

private:
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<Promise> frame) : frame(frame) {}
    void Release();

    /// The state of the innermost routine, which is the one that waits.
    const Promise& Waiting() const;
    Promise& Waiting();

    std::coroutine_handle<Promise> frame;
};

class Routine::Promise {
public:
    /// Resumes at once if the awaited routine ends without waiting, and passes its failure on.
    struct InnerAwaiter {
        Promise& outer;

        bool await_ready() { return !outer.StepInner(); }
        void await_suspend(std::coroutine_handle<>) {}
        void await_resume();
    };

    struct HandleAwaiter : std::suspend_always {
        bool ended;

        bool await_ready() const { return ended; }
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(Wait newWait);
    InnerAwaiter await_transform(Routine&& routine);
    HandleAwaiter await_transform(const RoutineHandle& routine);

private:
    friend class Routine;
    friend class RoutineScheduler;

    bool StepInner();
    bool IsWaitOver() const;

    Wait wait;
    int64_t waitFrame = 0;
    RoutineHandle awaited;
    Routine inner;
    std::exception_ptr failure;
    bool executing = false;
    bool released = false;
};

}  // namespace brambleton

template <class First, class... Rest>
struct std::coroutine_traits<brambleton::Routine, First, Rest...> {
    // The first is left out, because for a member function it is the object itself.
    static_assert(((!std::is_reference_v<Rest> && !std::is_same_v<Rest, std::string_view>)&&...),
                  "A routine takes its arguments by value");
    using promise_type = brambleton::Routine::Promise;
};

template <>
struct std::coroutine_traits<brambleton::Routine> {
    using promise_type = brambleton::Routine::Promise;
};
