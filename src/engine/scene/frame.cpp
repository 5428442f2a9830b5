/*
 * Runs a frame as a fixed sequence of task phases, lifecycle hooks and routine resumptions. The
 * clock moves first, then come input, physics steps, updates and drawing, and at the end
 * destruction, scene loads, sound and sending. A quit request is only a flag, which Run itself
 * does not look at.
 */
#include "engine/scene/frame.h"

#include <malloc.h>

#include <atomic>

#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace brambleton {
namespace {

using Moment = RoutineScheduler::Moment;

// Atomic, so that another thread may set it; nothing here clears it again.
std::atomic<bool> quitRequested = false;

// The table is built on first call, so tasks can be added during static initialisation whatever
// the order of the files. NetworkSend must stay the last phase, as it sets the table's length.
std::vector<Frame::Task>& TasksOf(Frame::Phase phase) {
    static std::array<std::vector<Frame::Task>, static_cast<size_t>(Frame::Phase::NetworkSend) + 1> tasks;
    return tasks[static_cast<size_t>(phase)];
}

void RunTasks(Frame::Phase phase) {
    for (Frame::Task task : TasksOf(phase)) Guard(nullptr, "A task of the frame", task);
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

    // A frame may hold no step or several, as BeginStep decides.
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

    // Comes after drawing and the frame's last routines, and before a scene change.
    Lifecycle::DestroyDoomed();
    const double lastLoad = Time::sceneLoadTime;
    Scene::ServeLoadRequests();
    RunTasks(Phase::Sound);
    RunTasks(Phase::NetworkSend);
    Lifecycle::FreeDestroyed();
    // A change of scene frees the scene before and the template files read to build the new one, scattered among
    // what lives on; the allocator would keep their pages for later.
    if (Time::sceneLoadTime != lastLoad) malloc_trim(0);
}

void Frame::RunStep() {
    Lifecycle::Run(Hook::Step);
    RunTasks(Phase::StepAnimation);
    Lifecycle::RunStarts();
    RunTasks(Phase::Solve);
    RoutineScheduler::Resume(Moment::AfterStep);
    // Must come last, so that everything above still runs as part of the step.
    Time::EndStep();
}

// The result lets a static initialiser make the call.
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
