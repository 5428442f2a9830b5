#include "engine/scene/frame/frame.h"

#include <malloc.h>

#include <atomic>
#include <chrono>

#include "engine/scene/frame/time.h"
#include "engine/scene/lifecycle/lifecycle.h"
#include "engine/scene/routines/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

using Moment = RoutineScheduler::Moment;

std::atomic<bool> quitRequested = false;

std::vector<Frame::Task>& TasksOf(Frame::Phase phase) {
    static std::array<std::vector<Frame::Task>, static_cast<size_t>(Frame::Phase::NetworkSend) + 1> tasks;
    return tasks[static_cast<size_t>(phase)];
}

void RunTasks(Frame::Phase phase) {
    for (Frame::Task task : TasksOf(phase)) Guard(nullptr, "A task of the frame", task);
}

/// What a scene and the driver free as they go on (a phase's objects, a level's setting up, the buffers of art on its
/// way, an atlas moved) lies among what lives on, and the allocator keeps its pages for later: some 4 MiB of a level
/// at rest. Giving them back takes it well under a millisecond, so it is done now and then as well as when a scene
/// changes, which frees the scene before and the template files read to build the new one.
constexpr auto GiveBackInterval = std::chrono::seconds(1);

void GiveBackFreePages(bool sceneChanged) {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point given = Clock::now();
    const Clock::time_point now = Clock::now();
    if (!sceneChanged && now - given < GiveBackInterval) return;
    given = now;
    malloc_trim(0);
}

}  // namespace

void Frame::Run(double realSeconds) {
    Time::BeginFrame(realSeconds);
    Lifecycle::RunStarts();

    RunTasks(Phase::NetworkReceive);
    RunTasks(Phase::FileJobs);
    RunTasks(Phase::Input);

    Lifecycle::RunStarts();
    RunTasks(Phase::Controls);

    Lifecycle::RunStarts();
    while (Time::BeginStep()) RunStep();

    Lifecycle::Run(Hook::Update);
    RoutineScheduler::Resume(Moment::AfterUpdate);
    RunTasks(Phase::Animation);
    Lifecycle::Run(Hook::LateUpdate);

    Lifecycle::RunStarts();
    RunTasks(Phase::Layout);
    RunTasks(Phase::Draw);
    RoutineScheduler::Resume(Moment::EndOfFrame);

    Lifecycle::DestroyDoomed();
    const double lastLoad = Time::sceneLoadTime;
    Scene::ServeLoadRequests();
    RunTasks(Phase::Sound);
    RunTasks(Phase::NetworkSend);
    Lifecycle::FreeDestroyed();
    GiveBackFreePages(Time::sceneLoadTime != lastLoad);
}

void Frame::RunStep() {
    Lifecycle::Run(Hook::Step);
    RunTasks(Phase::StepAnimation);
    Lifecycle::RunStarts();
    RunTasks(Phase::Solve);
    RoutineScheduler::Resume(Moment::AfterStep);
    Time::EndStep();
}

bool Frame::AddTask(Phase phase, Task task) {
    TasksOf(phase).push_back(task);
    return true;
}

void Frame::SetFocus(bool focused) {
    Lifecycle::RunFocus(focused);
}

void Frame::RequestQuit() {
    quitRequested = true;
}

bool Frame::IsQuitRequested() {
    return quitRequested;
}

}  // namespace brambleton
