#pragma once

namespace brambleton {

/// The order of a frame. The engine's systems add themselves to its phases.
class Frame {
public:
    enum class Phase {
        NetworkReceive,
        FileJobs,
        Input,
        Controls,       ///< The game turns the devices' state into its own events, in time for this frame's steps.
        StepAnimation,  ///< In each physics step, after the step hooks.
        Solve,          ///< In each physics step: the solve and the contact reports.
        Animation,      ///< After the update hooks and routines, before the late-update hooks.
        Layout,
        Draw,
        Sound,
        NetworkSend,  ///< Last, after deferred destruction and a scene change.
    };

    using Task = void (*)();

    /// Runs one frame, given the real time that has passed since the last.
    static void Run(double realSeconds);

    /// Use `FRAME_TASK`. The tasks of one phase run in no particular order.
    static bool AddTask(Phase phase, Task task);

    /// Calls the focus hooks.
    static void SetFocus(bool focused);

    /// Asks whoever runs the frames to stop after this one.
    static void RequestQuit();
    static bool IsQuitRequested();

private:
    static void RunStep();
};

/// Has a free function called in every frame. One line in its .cpp file.
#define FRAME_TASK(phase, function) \
    [[maybe_unused]] static const bool added##phase##Task = Frame::AddTask(Frame::Phase::phase, function)

}  // namespace brambleton
