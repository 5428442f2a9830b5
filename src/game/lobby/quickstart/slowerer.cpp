/*
 * Sleeps on the thread that runs the update and step callbacks, with a switch for each. The first
 * instance claims the static `instance`, and later ones destroy themselves.
 */
#include "game/lobby/quickstart/slowerer.h"

#include <chrono>
#include <thread>

#include "engine/scene/objects/object.h"

namespace brambleton {

REGISTER_COMPONENT(Slowerer);

void Slowerer::Describe(Fields& fields) {
    fields.Optional("delayUpdate", delayUpdate);
    fields.Optional("delayFixedUpdate", delayFixedUpdate);
    fields.Optional("minimumDelayMilliseconds", minimumDelayMilliseconds);
}

void Slowerer::OnCreate() {
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void Slowerer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Slowerer::OnUpdate() {
    if (delayUpdate) Delay();
}

void Slowerer::OnStep() {
    if (delayFixedUpdate) Delay();
}

void Slowerer::Delay() const {
    // The sleep lasts at least this long. With both switches on and 20 ms, a frame with two
    // physics steps loses 60 ms or more.
    std::this_thread::sleep_for(std::chrono::milliseconds(minimumDelayMilliseconds));
}

}  // namespace brambleton
