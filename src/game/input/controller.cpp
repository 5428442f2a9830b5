/*
 * Delivers input events to the receivers registered on each controller. PollAll runs once per
 * frame task and polls the enabled controllers; Poll advances the idle clock and sends the events
 * queued for this frame through Notify. Global receivers are kept in a shared list and copied into
 * each controller's own list, either when the controller starts or when the receiver is
 * registered.
 */
#include "game/input/controller.h"

#include "engine/scene/frame/frame.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

/// The receivers of the delivery in progress. One that a receiver starts inside it stacks its own on top.
std::vector<Ref<InputReceiver>> receiverListCache;

}  // namespace

void Controller::OnStart() {
    for (InputReceiver* receiver : globalReceivers) {
        if (receiver) AddReceiver(receiver);
    }
    std::erase_if(allControllers, [](const Ref<Controller>& controller) { return !controller; });
    allControllers.push_back(this);
}

FRAME_TASK(Controls, Controller::PollAll);

void Controller::PollAll() {
    // Iterates over a copy, since a controller that starts during polling changes allControllers
    // and would invalidate the iteration.
    for (const Ref<Controller>& controller : std::vector(allControllers)) {
        if (controller && controller->IsActiveAndEnabled()) Guard(controller, "Polling", [&] { controller->Poll(); });
    }
}

void Controller::Poll() {
    UpdateIdleClock();

    // What the receivers queue meanwhile waits for the next frame.
    const int due = Count(deferredInputEvents);
    // Each event is copied out first: a receiver may call NotifyNextFrame, and the growing vector
    // could move its elements during delivery.
    for (int i = 0; i < due; ++i) Notify(InputEvent(deferredInputEvents[i]));
    deferredInputEvents.erase(deferredInputEvents.begin(), deferredInputEvents.begin() + due);
}

void Controller::AddReceiver(InputReceiver* receiver) {
    if (!receiver || Contains(receivers, Ref(receiver))) return;
    receivers.push_back(receiver);
    LearnNetworkNumber(*receiver);
}

void Controller::RemoveReceiver(InputReceiver* receiver) {
    std::erase(receivers, Ref(receiver));
}

void Controller::ClearReceivers(bool keepGlobal) {
    // Has to come before the erasure, while the receivers to be named are still in the list.
    RecordClearedReceivers();
    std::erase_if(receivers, [&](const auto& receiver) { return !keepGlobal || !Contains(globalReceivers, receiver); });
}

void Controller::AddGlobalReceiver(InputReceiver* receiver) {
    std::erase_if(globalReceivers, [](const Ref<InputReceiver>& other) { return !other; });
    if (Contains(globalReceivers, Ref(receiver))) return;
    globalReceivers.push_back(receiver);
    for (Controller* controller : allControllers) {
        if (controller) controller->AddReceiver(receiver);
    }
}

void Controller::RemoveGlobalReceiver(InputReceiver* receiver) {
    // A receiver that was not global is left on the controllers to which it was added directly.
    if (std::erase(globalReceivers, Ref(receiver)) == 0) return;
    for (Controller* controller : allControllers) {
        if (controller) controller->RemoveReceiver(receiver);
    }
}

void Controller::Notify(InputEvent& event) {
    // The target becomes the Sender, and its idle clock, not this one's, is reset.
    if (redirect) return redirect->Notify(event);
    event.Sender = this;

    const size_t first = receiverListCache.size();
    // Delivery works on a snapshot, so receivers may add or remove others meanwhile; one added now
    // first hears the next event. Access is by index because a nested Notify can reallocate the
    // shared vector. That call cuts the vector back to its own start, which leaves this snapshot
    // whole.
    receiverListCache.insert(receiverListCache.end(), receivers.begin(), receivers.end());
    for (size_t i = first; i < receiverListCache.size() && !event.Consumed(); ++i) {
        InputReceiver* receiver = receiverListCache[i];
        if (!receiver) continue;
        // The receiver is named only when it fails: the cast to learn its name costs more than most deliveries.
        try {
            receiver->ReceiveEvent(event);
        } catch (const std::exception& failure) {
            LogFailure(dynamic_cast<Tracked*>(receiver), "Receiving input", failure);
        }
    }
    receiverListCache.resize(first);

    event.Consume();
    DropDestroyedReceivers();
    if (playerMask != 0) TimeSinceLastInput = 0;
}

void Controller::DropDestroyedReceivers() {
    // Fills each gap with the last element. Going backwards, that element has already been
    // checked: A, dead, B, C becomes A, C, B. The order of the receivers can therefore change.
    for (int i = Count(receivers) - 1; i >= 0; --i) {
        if (receivers[i]) continue;
        receivers[i] = receivers.back();
        receivers.pop_back();
    }
}

}  // namespace brambleton
