/*
 * Holds back requests that can wait and lets them out in the order they came. A request must find
 * the bridge signed in when it is queued, and the bridge is checked again when its turn comes,
 * because its state may have changed in between.
 */
#include "game/online/backend/requests/bcgs_controller.h"

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_instance.h"

namespace brambleton {

REGISTER_COMPONENT(BCGSController);

void BCGSController::OnStart() {
    Log::Info("Setting Up BCGS Controller...");
    nextCallTime = Time::Now();
}

void BCGSController::SendRequestToQueue(LogEventRequest request,
                                        std::function<void(const LogEventResponse&)> callback) {
    Log::Debug("BCGSController: SendRequestToQueue: ");
    BCGSInstance& bridge = BCGSInstance::Instance();
    if (!bridge.Available() || !bridge.Authenticated()) {
        Log::Warning("BCGSController: SendRequestToQueue: BrainCloud Not Ready...");
        return;
    }
    callQueue.push_back(
        [request = std::move(request), callback = std::move(callback)]() mutable { request.Send(callback); });
}

void BCGSController::OnUpdate() {
    if (callQueue.empty() || !(nextCallTime < Time::Now())) return;
    BCGSInstance& bridge = BCGSInstance::Instance();
    if (!bridge.Available() || !bridge.Authenticated() || bridge.IsWorking()) return;
    // The wait counts from this send, so a long stall is not followed by a burst.
    nextCallTime = Time::Now() + delayForTimeUncriticalCalls;
    // The entry leaves the queue before it runs, so whatever it calls may queue more.
    auto send = std::move(callQueue.front());
    callQueue.pop_front();
    send();
}

}  // namespace brambleton
