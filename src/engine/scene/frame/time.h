#pragma once

#include <chrono>
#include <cstdint>

namespace brambleton {

/// The game's clocks, in seconds. They move only when `Frame::Run` is told that time has passed.
class Time {
public:
    static constexpr float StepLength = 1.0f / 60;

    /// Scaled time since the last frame; inside a physics step, the length of the step.
    static float Delta() { return inStep ? StepLength : static_cast<float>(delta); }

    /// Like `Delta`, as if the time scale were 1; inside a step, the real time that the step stands for.
    static float UnscaledDelta();

    /// Scaled time since start-up; inside a step, the time of that step.
    static float Now() { return static_cast<float>(ExactNow()); }
    static float SinceSceneLoad() { return static_cast<float>(ExactNow() - sceneLoadTime); }

    /// Time since start-up without the time scale. Like `Now`, it skips what a long stall would add.
    static float Unscaled() { return static_cast<float>(unscaled); }

    /// Time since start-up, stalls included.
    static float Real() { return static_cast<float>(real); }

    /// For deadlines that must stay exact through a long run.
    static double ExactNow();
    static double ExactReal() { return real; }

    /// The date and time of day.
    static std::chrono::system_clock::time_point WallClock();

    /// Ties the wall clock to `Real`, starting from `now`, so that a headless run repeats.
    static void InjectWallClock(std::chrono::system_clock::time_point now);

    static float Scale() { return scale; }
    static void SetScale(float newScale) { scale = newScale > 0 ? newScale : 0; }

    static int64_t FrameCount() { return frameCount; }
    static int64_t StepCount() { return stepCount; }
    static bool InStep() { return inStep; }

    /// How far the frame has come from the last step toward the next, 0..1. For drawing only.
    static float StepFraction();

private:
    friend class Frame;
    friend class Scene;

    static void BeginFrame(double realSeconds);
    static bool BeginStep();
    static void EndStep() { inStep = false; }

    static inline double scaled = 0;
    static inline double unscaled = 0;
    static inline double real = 0;
    static inline double delta = 0;
    static inline double unscaledDelta = 0;
    static inline double sceneLoadTime = 0;
    static inline int64_t frameCount = 0;
    static inline int64_t stepCount = 0;
    static inline float scale = 1;
    static inline bool inStep = false;
};

}  // namespace brambleton
